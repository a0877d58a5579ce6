// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/clue_states.hpp"

#include "model/clues.hpp"
#include "model/edge_clues.hpp"
#include "model/line_placement.hpp"

namespace {

// A cell beyond either end of the line counts as closed. Inside the line, a neighbouring block of
// another colour closes the side even if the cell there is not blank, since blocks of different
// colours may touch.
bool side_closed(const PuzzleLine& line, int position, bool has_neighbour_block,
                 bool neighbour_differs) {
    if (position < 0 || position >= line.length()) {
        return true;
    }
    return line.cell(position).is_blank() || (has_neighbour_block && neighbour_differs);
}

} // namespace

// Compares the two extreme placements: with leftmost starts 0 and 2 and rightmost starts 0 and 4,
// only the first clue can be marked satisfied by the loop.
void find_clue_states(const PuzzleLine& line, std::vector<ClueState>& states) {
    const ClueList& clues = line.clues();
    states.assign(clues.size(), ClueState::PLAIN);
    // The zero clue stays plain until every cell is blank; a filled cell does not make it a
    // conflict here.
    if (clues.size() == 1 && clues.front().length == 0) {
        for (int i = 0; i < line.length(); ++i) {
            if (!line.cell(i).is_blank()) {
                return;
            }
        }
        states.front() = ClueState::SATISFIED;
        return;
    }
    if (line.is_satisfied()) {
        states.assign(clues.size(), ClueState::SATISFIED);
        return;
    }
    Placement leftmost(line);
    Placement rightmost(line);
    // Without a placement no single clue can be blamed, so all are marked.
    if (!leftmost.make_leftmost() || !rightmost.make_rightmost()) {
        states.assign(clues.size(), ClueState::CONFLICT);
        return;
    }
    const std::vector<Block>& blocks = leftmost.blocks();
    const int count = static_cast<int>(blocks.size());
    for (int k = 0; k < count && k < static_cast<int>(clues.size()); ++k) {
        const Block& block = blocks[k];
        const int s = block.start;
        // A block whose extreme starts differ can still move, so its clue stays plain.
        if (rightmost.blocks()[k].start != s) {
            continue;
        }
        const bool left_closed =
            s < 1 || side_closed(line, s - 1, k > 0, k > 0 && blocks[k - 1].color != block.color);
        const bool right_closed = side_closed(line, s + block.length, k + 1 < count,
                                              k + 1 < count && blocks[k + 1].color != block.color);
        bool all_filled = true;
        for (int i = s; i < s + block.length; ++i) {
            const Cell& cell = line.cell(i);
            if (!cell.is_filled() || cell.color != block.color) {
                all_filled = false;
                break;
            }
        }
        if (left_closed && right_closed && all_filled) {
            states[k] = ClueState::SATISFIED;
        }
    }
    // Runs only for lines that are neither satisfied nor in conflict, after the loop has set its
    // states.
    mark_edge_clues(line, states);
}

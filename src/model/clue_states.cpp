/*
 * Decides how each clue of a line is displayed and whether the line is solved. A single zero clue
 * and a satisfied line are settled first. Otherwise the leftmost and rightmost placements are
 * compared, and a clue is satisfied when its block starts at the same cell in both, is fully
 * filled in its colour and is closed at both ends. mark_edge_clues runs last, on the states set
 * here.
 */
#include "model/clue_states.hpp"

#include "model/clues.hpp"
#include "model/edge_clues.hpp"
#include "model/line_placement.hpp"

namespace {

void set_all(ClueList& clues, ClueState state) {
    for (Clue& clue : clues) {
        clue.state = state;
    }
}

// The range test comes first because position may be -1 or the line length. A neighbouring block
// of another colour closes the side without a blank, as different colours need no gap.
bool side_closed(const PuzzleLine& line, int position, bool has_neighbour_block,
                 bool neighbour_differs) {
    if (position < 0 || position >= line.length()) {
        return true;
    }
    return line.cell(position).is_blank() || (has_neighbour_block && neighbour_differs);
}

} // namespace

bool update_clue_states(const PuzzleLine& line, ClueList& clues) {
    if (clues.size() == 1 && clues.front().length == 0) {
        Clue& zero = clues.front();
        zero.state = ClueState::SATISFIED;
        for (int i = 0; i < line.length(); ++i) {
            const Cell& cell = line.cell(i);
            // An unknown cell only keeps the clue plain and the scan goes on; a filled one makes
            // the line fail.
            if (!cell.is_blank()) {
                zero.state = ClueState::PLAIN;
                if (cell.is_filled()) {
                    return false;
                }
            }
        }
        return true;
    }
    if (line.is_satisfied()) {
        set_all(clues, ClueState::SATISFIED);
        return true;
    }
    Placement leftmost(line);
    Placement rightmost(line);
    if (!leftmost.make_leftmost() || !rightmost.make_rightmost()) {
        set_all(clues, ClueState::CONFLICT);
        return false;
    }
    const std::vector<Block>& blocks = leftmost.blocks();
    const int count = static_cast<int>(blocks.size());
    for (int k = 0; k < count && k < static_cast<int>(clues.size()); ++k) {
        const Block& block = blocks[k];
        const int s = block.start;
        Clue& clue = clues[k];
        clue.state = ClueState::PLAIN;
        // Differing starts mean the block is not pinned down: a 3 in five unknown cells can start
        // at 0 or 2.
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
            clue.state = ClueState::SATISFIED;
        }
    }
    mark_edge_clues(line, clues);
    return false;
}

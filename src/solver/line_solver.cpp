// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/line_solver.hpp"

#include "model/clues.hpp"
#include "solver/exact_line_solver.hpp"

#include <algorithm>

namespace {

// Deduces the cells of one line in two ways. The first takes each block's smallest and largest
// start from given placements, fills what the block covers at both and blanks what lies between
// the reach of neighbouring blocks. The second translates clues and cells into colour sets, lets
// ExactLineSolver narrow them and turns sets with a single value back into cells. Both set the
// whole result to unknown before they write what is settled. Ranges are half-open and clipped to
// the line, and a reversed one writes nothing.
void set_range(LineResult& result, int from, int to, const Cell& value) {
    for (int i = std::max(from, 0); i < std::min(to, static_cast<int>(result.size())); ++i) {
        result[i] = value;
    }
}

const Cell blank_result{CellState::BLANK, colors::black};
const Cell unknown_result{CellState::UNKNOWN, colors::black};

// Writes the per-block deduction from, for each block, its smallest and largest start over
// all valid placements.
void deduce_from_bounds(const std::vector<Block>& blocks, const std::vector<int>& min_start,
                        const std::vector<int>& max_start, LineResult& result) {
    const int length = static_cast<int>(result.size());
    // The first cell behind the latest end of the block before; from there to the next block's
    // smallest start no block can reach.
    int pos = 0;
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        const int smallest_end = min_start[k] + blocks[k].length;
        set_range(result, pos, min_start[k], blank_result);
        // A block of length 4 that starts between 2 and 4 ends at 6 at the earliest, so it covers
        // cells 4 and 5 wherever it starts.
        if (max_start[k] < smallest_end) {
            set_range(result, max_start[k], smallest_end, Cell{CellState::FILLED, blocks[k].color});
        }
        pos = max_start[k] + blocks[k].length;
    }
    set_range(result, pos, length, blank_result);
}

} // namespace

bool LineSolver::solve_simple(LineResult& result) const {
    std::vector<Placement> placements{Placement(line_), Placement(line_)};
    // If either arrangement fails, the result is left untouched.
    if (!placements[0].make_leftmost() || !placements[1].make_rightmost()) {
        return false;
    }
    deduce(placements, result);
    return true;
}

// Block k must be the same clue in every placement. The list must not be empty, as its first
// placement supplies the lengths and colours.
void LineSolver::deduce(const std::vector<Placement>& placements, LineResult& result) const {
    const std::vector<Block>& blocks = placements.front().blocks();
    std::vector<int> min_start(blocks.size());
    std::vector<int> max_start(blocks.size());
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        min_start[k] = blocks[k].start;
        max_start[k] = blocks[k].start;
        for (const Placement& placement : placements) {
            min_start[k] = std::min(min_start[k], placement.blocks()[k].start);
            max_start[k] = std::max(max_start[k], placement.blocks()[k].start);
        }
    }
    result.assign(static_cast<std::size_t>(line_.length()), unknown_result);
    deduce_from_bounds(blocks, min_start, max_start, result);
}

bool LineSolver::solve_complete(LineResult& result) const {
    ExactLineSolver scratch;
    return solve_complete(result, scratch);
}

// The line in solver terms: the clues' colours numbered 1.. in order of first use, each cell
// as the set of values it may still take.
bool LineSolver::solve_complete(LineResult& result, ExactLineSolver& scratch) const {
    const int length = line_.length();
    const ClueList& clues = line_.clues();
    std::vector<Color> colors;
    std::vector<LineClue> line_clues;
    // For an empty line both lists stay empty, which leaves blank as the only value an unknown
    // cell can take.
    if (!is_empty_line_clues(clues)) {
        for (const Clue& clue : clues) {
            if (clue.length < 0) {
                return false;
            }
            // Skipped before its colour gets a number, so a colour that occurs only in zero-length
            // clues does not count as used.
            if (clue.length == 0) {
                continue;
            }
            auto known = std::find(colors.begin(), colors.end(), clue.color);
            if (known == colors.end()) {
                if (colors.size() == max_solver_colors) {
                    return false;
                }
                colors.push_back(clue.color);
                // push_back may have moved the colours, so the iterator is taken anew.
                known = colors.end() - 1;
            }
            line_clues.push_back(
                LineClue{clue.length, static_cast<int>(known - colors.begin()) + 1});
        }
    }
    // One less than the value of the first unused colour sets all bits below it: with two colours
    // 8 - 1 = 7, blank and both colours.
    const ColorSet anything = (color_value(static_cast<int>(colors.size()) + 1) - 1);
    std::vector<ColorSet> cells(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) {
        const Cell& cell = line_.cell(i);
        if (cell.is_unknown()) {
            cells[i] = anything;
        } else if (cell.is_blank()) {
            cells[i] = blank_value;
        } else {
            auto known = std::find(colors.begin(), colors.end(), cell.color);
            // No clue has this colour, so no block could cover the cell.
            if (known == colors.end()) {
                return false;
            }
            cells[i] = color_value(static_cast<int>(known - colors.begin()) + 1);
        }
    }
    if (!scratch.solve(line_clues, cells)) {
        return false;
    }
    result.assign(static_cast<std::size_t>(length), unknown_result);
    // A cell with several values left stays unknown, even if blank is no longer among them.
    for (int i = 0; i < length; ++i) {
        if (cells[i] == blank_value) {
            result[i] = blank_result;
        } else if (is_decided(cells[i])) {
            // Solver colours count from 1, the vector from 0.
            result[i] = Cell{CellState::FILLED, colors[decided_color(cells[i]) - 1]};
        }
    }
    return true;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/clues.hpp"

namespace {

// Turns a row or column of a grid into its clue list, and checks a line against a given list.
// line_length and line_cell hide the direction, so both scans only move a position along the line.
// Each scan skips unfilled cells, then counts a run until the cell or its colour changes. A blank
// line is a single zero clue, which is_empty_line_clues accepts along with an empty list.
int line_length(const PuzzleGrid& grid, LineOrientation orientation) {
    return static_cast<int>(orientation == LineOrientation::ROW ? grid.width() : grid.height());
}

const Cell& line_cell(const PuzzleGrid& grid, LineOrientation orientation, int index, int i) {
    return orientation == LineOrientation::ROW ? grid.at(i, index) : grid.at(index, i);
}

} // namespace

bool is_empty_line_clues(const ClueList& clues) {
    return clues.empty() || (clues.size() == 1 && clues.front().length == 0);
}

// The shortest line that can hold the clues: all lengths plus one gap cell between neighbours of
// the same colour. Black 3, black 2, red 1 need 3 + 2 + 1 cells and one gap, so 7.
long long cells_needed(const ClueList& clues) {
    long long cells = 0;
    for (std::size_t i = 0; i < clues.size(); ++i) {
        cells += clues[i].length;
        if (i > 0 && clues[i].length > 0 && clues[i - 1].color == clues[i].color) {
            cells += 1;
        }
    }
    return cells;
}

ClueList compute_clues(const PuzzleGrid& grid, LineOrientation orientation, int index) {
    ClueList clues;
    const int length = line_length(grid, orientation);
    int i = 0;
    while (i < length) {
        while (i < length && !line_cell(grid, orientation, index, i).is_filled()) {
            ++i;
        }
        if (i >= length) {
            break;
        }
        const Color run_color = line_cell(grid, orientation, index, i).color;
        int run = 0;
        // Stops on the first cell outside the run. That cell may be filled in another colour, and
        // then it starts the next run at once.
        while (i < length) {
            const Cell& cell = line_cell(grid, orientation, index, i);
            if (!cell.is_filled() || cell.color != run_color) {
                break;
            }
            ++run;
            ++i;
        }
        clues.push_back(Clue{run, run_color});
    }
    if (clues.empty()) {
        clues.push_back(Clue{0, colors::black});
    }
    return clues;
}

bool line_matches_clues(const PuzzleGrid& grid, LineOrientation orientation, int index,
                        const ClueList& clues) {
    const int length = line_length(grid, orientation);
    int i = 0;
    // The zero clue must not enter the loop: on a blank line the search for a filled cell would
    // reach the end and return false.
    if (!is_empty_line_clues(clues)) {
        for (const Clue& clue : clues) {
            while (i < length && !line_cell(grid, orientation, index, i).is_filled()) {
                ++i;
            }
            if (i >= length) {
                return false;
            }
            int run = 0;
            while (i < length) {
                const Cell& cell = line_cell(grid, orientation, index, i);
                if (!cell.is_filled() || cell.color != clue.color) {
                    break;
                }
                ++run;
                ++i;
            }
            // A run in another colour counts 0 cells here, so a wrong colour fails just as a wrong
            // length does.
            if (run != clue.length) {
                return false;
            }
        }
    }
    // After the last clue, or from the start for an empty list, a filled cell is one run too many.
    for (; i < length; ++i) {
        if (line_cell(grid, orientation, index, i).is_filled()) {
            return false;
        }
    }
    return true;
}

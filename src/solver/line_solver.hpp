// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/cell.hpp"
#include "model/clue.hpp"
#include "model/line_placement.hpp"
#include "model/puzzle_line.hpp"

#include <vector>

class ExactLineSolver;

// What a deduction found for each cell of a line: unknown (nothing), filled with the colour of
// the block that must cover it, or blank. Unknown and blank cells carry black.
using LineResult = std::vector<Cell>;

// Deductions on one row or column in isolation. The line is borrowed and never changed.
class LineSolver {
public:
    explicit LineSolver(const PuzzleLine& line) : line_(line) {}

    // From the leftmost and the rightmost arrangement only; false when the line is
    // contradictory (result unspecified then).
    bool solve_simple(LineResult& result) const;
    // Exact: every cell whose state and colour are the same in every valid arrangement of the
    // line, also where different blocks cover it; false when there is no arrangement. Runs in
    // time proportional to line length x number of clues. The second form reuses the tables
    // of a solver the caller keeps.
    bool solve_complete(LineResult& result) const;
    bool solve_complete(LineResult& result, ExactLineSolver& scratch) const;
    // The line result from a non-empty list of placements of this line.
    void deduce(const std::vector<Placement>& placements, LineResult& result) const;

private:
    PuzzleLine line_;
};

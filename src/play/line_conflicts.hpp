#pragma once

#include "model/line_orientation.hpp"
#include "solver/exact_line_solver.hpp"

#include <vector>

struct Puzzle;

// Whether the known cells of a line leave no arrangement of its clues. Solved lines and lines
// without a known cell never conflict: the readers refuse clues that cannot fit their line.
bool line_has_conflict(Puzzle& puzzle, LineOrientation orientation, int index,
                       ExactLineSolver& scratch);

// The conflict state of every row and every column, one entry per line (non-zero: in
// conflict). On a large puzzle with progress this is a lot of work, so the worker that reads
// the puzzle does it once, and the puzzle screen takes the result.
struct LineConflicts {
    std::vector<char> rows;
    std::vector<char> columns;
};

LineConflicts find_line_conflicts(Puzzle& puzzle);

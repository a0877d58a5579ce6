// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/line_orientation.hpp"
#include "solver/exact_line_solver.hpp"

struct Puzzle;

// Whether the known cells of a line leave no arrangement of its clues. Solved lines and lines
// without a known cell never conflict: the readers refuse clues that cannot fit their line.
bool line_has_conflict(Puzzle& puzzle, LineOrientation orientation, int index,
                       ExactLineSolver& scratch);

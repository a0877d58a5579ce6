// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/puzzle_line.hpp"
#include "solver/exact_line_solver.hpp"
#include "solver/line_solver.hpp"

#include <optional>

// What every valid arrangement of the line's clues over its present cells agrees on, cell by
// cell; nothing when no arrangement is left (the line contradicts its clues). The scratch
// keeps the solver's tables between calls.
std::optional<LineResult> deduce_line(const PuzzleLine& line, ExactLineSolver& scratch);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "solver/solver_problem.hpp"

#include <vector>

// The mirror images and quarter turns of a puzzle's grid that carry the clues of every line
// onto the clues of the line it lands on, each given as the cell every cell lands on. Rows
// and columns without clues at the grid's edges are left out of the part that is turned, as
// pictures often leave an empty border on one side only; their cells stay where they are.
//
// A puzzle with one solution has a picture that is itself symmetric in each of them.
std::vector<std::vector<int>> clue_symmetries(const SolverProblem& problem);

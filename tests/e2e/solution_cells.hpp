// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/puzzle.hpp"
#include "platform/geometry.hpp"

#include <vector>

// The filled cells of the puzzle's first solution, found by the solver from its clues alone,
// row by row: what a player would fill in.
std::vector<Point> solution_cells(const Puzzle& puzzle);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/puzzle.hpp"
#include "model/puzzle_grid.hpp"
#include "solver/background_job.hpp"

#include <memory>
#include <optional>

// The solution "Check" compares the player's cells with, found from the clues of a copy of
// the puzzle on a worker thread, so that the screen never waits for it: the solution when it
// is unique, and nothing when there are several, none, or the solver refuses the puzzle.
using CheckSolveJob = BackgroundJob<std::optional<PuzzleGrid>>;

std::unique_ptr<CheckSolveJob> start_check_solve(const Puzzle& puzzle);

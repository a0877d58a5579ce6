// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/puzzle.hpp"
#include "model/puzzle_grid.hpp"
#include "solver/background_job.hpp"
#include "solver/job_gate.hpp"

#include <chrono>
#include <memory>
#include <optional>

// The solution "Check" compares the player's cells with, found from the clues of a copy of
// the puzzle on a worker thread, so that the screen never waits for it: the solution when it
// is unique, and nothing when there are several, none, the solver refuses the puzzle or it
// runs out of time. The job owns its copy of the puzzle, so that dropping it never waits.
using CheckSolveJob = BackgroundJob<std::optional<PuzzleGrid>>;

// How long Check lets the solver look before it tells the player it cannot help.
constexpr std::chrono::milliseconds default_check_time_limit{10000};

// The solver gives up after time_limit. With a gate, the search passes it before it starts.
std::unique_ptr<CheckSolveJob>
start_check_solve(const Puzzle& puzzle,
                  std::chrono::milliseconds time_limit = default_check_time_limit,
                  std::shared_ptr<JobGate> gate = nullptr);

// The grid's filled cells match every clue of the puzzle (its other cells count as empty):
// a solution the file or the progress stored, which Check can use without solving.
bool solves_puzzle(const PuzzleGrid& grid, const Puzzle& puzzle);

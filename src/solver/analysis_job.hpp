// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/puzzle.hpp"
#include "solver/background_job.hpp"
#include "solver/puzzle_analysis.hpp"

#include <cstddef>
#include <memory>

using AnalysisJob = BackgroundJob<AnalysisResult>;

// An analysis of a copy of the puzzle on a worker thread; the job owns the copy.
std::unique_ptr<AnalysisJob> start_analysis(const Puzzle& puzzle, const AnalysisRequest& request);

// What the game asks of the solver while the player waits for it (the analysis screen, the
// solve before editing): every core but one, so that the window stays smooth, and a memory
// budget of its own.
AnalysisRequest game_analysis_request(std::size_t max_solutions);
// What the game asks of it while the player goes on playing (Check): fewer cores, less memory.
AnalysisRequest background_analysis_request(std::size_t max_solutions);

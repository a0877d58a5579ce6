// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/analysis_job.hpp"

#include <algorithm>

namespace {

// Starts puzzle analyses on a worker thread and fills in the requests for them; the background
// request is the game request with its threads and memory replaced.
constexpr long game_memory_mib = 512;
constexpr long background_memory_mib = 256;

} // namespace

std::unique_ptr<AnalysisJob> start_analysis(const Puzzle& puzzle, const AnalysisRequest& request) {
    // Puzzle and request are captured by value, so the caller's own objects may go away while the
    // worker runs.
    return std::make_unique<AnalysisJob>([puzzle, request](AnalysisJob::Control& control) {
        return analyze_puzzle(puzzle, request, control.cancel_flag());
    });
}

AnalysisRequest game_analysis_request(std::size_t max_solutions) {
    AnalysisRequest request;
    request.engine = SolverEngine::AUTO;
    request.max_solutions = max_solutions;
    // A single core would give 1 - 1 = 0 threads, so at least one is kept.
    request.options.threads = std::max(1, available_cores() - 1);
    request.options.memory_mib = game_memory_mib;
    return request;
}

AnalysisRequest background_analysis_request(std::size_t max_solutions) {
    AnalysisRequest request = game_analysis_request(max_solutions);
    request.options.threads = std::max(1, available_cores() / 2);
    request.options.memory_mib = background_memory_mib;
    return request;
}

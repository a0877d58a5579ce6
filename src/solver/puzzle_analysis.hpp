// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/puzzle.hpp"
#include "solver/analysis_result.hpp"
#include "solver/solver_options.hpp"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class SolverProblem;

struct AnalysisRequest {
    SolverEngine engine = SolverEngine::AUTO;
    // Stop once this many solutions are found; 0 counts them all.
    std::size_t max_solutions = 2;
    std::optional<std::chrono::duration<double>> timeout;
    SolverOptions options;
};

// What a run gives an engine: the problem, the request, and the flag that says stop (set on
// cancel and on the deadline).
struct EngineRun {
    const SolverProblem& problem;
    const AnalysisRequest& request;
    std::atomic<bool>& stop;
};

// One row per engine, as the file formats have theirs: its name, what it does, and how to
// run it.
struct EngineEntry {
    SolverEngine engine;
    std::string_view name;
    std::string_view summary;
    AnalysisResult (*run)(const EngineRun& run);
};

std::span<const EngineEntry> solver_engines();
// "search", "sat" or "auto"; nothing for any other text.
std::optional<SolverEngine> engine_from_name(const std::string& name);
const char* engine_name(SolverEngine engine);

// Runs the chosen engine on a copy of the puzzle with its cells cleared. On several cores AUTO
// shares the search's root deduction with SAT engines that race the search; on one it runs
// the search for a while and then the SAT engine. Returns soon after cancel becomes true.
AnalysisResult analyze_puzzle(const Puzzle& puzzle, const AnalysisRequest& request,
                              const std::atomic<bool>& cancel);

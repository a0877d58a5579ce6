// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/grid_snapshot.hpp"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

enum class SolverEngine { SEARCH, SAT, AUTO };

// Why a run ended before it settled the question.
enum class StopReason { NONE, TIMEOUT, MEMORY, CANCELLED };

// What a solving run found out, whichever engine ran. Counts and pictures are those of the
// engine that settled the question or, when nothing settled it, of the one that got furthest.
struct AnalysisResult {
    // The question was answered: every solution up to the limit found, or fewer proven.
    bool settled = false;
    StopReason stopped = StopReason::NONE;
    std::size_t solutions = 0;
    // No solution exists beyond those counted.
    bool exhausted = false;
    std::optional<bool> line_solvable;
    // Only the search engine has guesses and a depth.
    std::optional<int> max_depth;
    std::optional<long> guesses;
    SolverEngine settled_by = SolverEngine::SEARCH;
    std::vector<GridSnapshot> first_solutions; // at most two
    std::chrono::duration<double> elapsed{0};
    // Set when the puzzle could not be analysed at all.
    std::string error;

    bool timed_out() const { return stopped == StopReason::TIMEOUT; }
    bool cancelled() const { return stopped == StopReason::CANCELLED; }
    std::optional<bool> unique() const {
        if (exhausted) {
            return solutions == 1;
        }
        if (solutions >= 2) {
            return false;
        }
        return std::nullopt;
    }
};

// "timeout", "memory" or "cancelled"; empty for NONE.
const char* stop_reason_name(StopReason reason);

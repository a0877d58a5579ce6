// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "generate/difficulty.hpp"
#include "model/puzzle.hpp"

#include <atomic>
#include <chrono>
#include <optional>

struct GradeOptions {
    // The uniqueness search of a puzzle that logic does not solve stops after this long.
    std::optional<std::chrono::duration<double>> timeout;
    // Cores for that search; 0 is every core the process may run on.
    long threads = 1;
    // About this many line deductions of probing at most before the grade is left open; a
    // negative value sets no limit.
    long probing_budget = 20'000'000;
};

// The difficulty of a puzzle from its clues (its cells are ignored): the easiest human rules
// that solve it, or expert when only search does and the solution is still unique. Nothing
// when it has no solution or more than one, or when the answer was not settled: cancelled,
// out of time or over the probing budget.
std::optional<Difficulty> grade_puzzle(const Puzzle& puzzle, const std::atomic<bool>& cancel,
                                       const GradeOptions& options = {});
std::optional<Difficulty> grade_puzzle(const Puzzle& puzzle);

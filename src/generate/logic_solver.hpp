// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "generate/difficulty.hpp"
#include "solver/color_set.hpp"
#include "solver/solver_problem.hpp"

#include <atomic>
#include <vector>

// What a round of human reasoning found on a puzzle: the cells it decided (the others keep
// every value still possible), or that the clues contradict each other.
struct LogicOutcome {
    std::vector<ColorSet> cells;
    bool contradiction = false;
    // Stopped by the flag or the budget before the rules had done all they could.
    bool stopped = false;
    int undecided = 0;

    bool solved() const { return !contradiction && !stopped && undecided == 0; }
};

// Applies the rules of one difficulty to a fixed point, from empty cells: the simple line
// rules (easy), complete line logic (medium), or line logic with probing, which tries each
// value of one cell and removes it when line logic then meets a contradiction (hard and
// expert). Stops when `stop` becomes true or, for a budget that is not negative, after about
// that many line deductions.
LogicOutcome solve_by_rules(const SolverProblem& problem, Difficulty rules,
                            const std::atomic<bool>& stop, long budget = -1);

// The easiest rules that solve the puzzle: easy, medium or hard; nothing when even probing
// leaves cells undecided, when the clues contradict each other or when stopped (then
// *stopped is set, if given).
std::optional<Difficulty> logic_difficulty(const SolverProblem& problem,
                                           const std::atomic<bool>& stop, long budget = -1,
                                           bool* stopped = nullptr);

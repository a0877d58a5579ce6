// SPDX-License-Identifier: GPL-3.0-or-later
#include "generate/grader.hpp"

#include "generate/logic_solver.hpp"
#include "solver/puzzle_analysis.hpp"
#include "solver/solver_problem.hpp"

#include <exception>
#include <memory>

// Grades by rising cost: the logic rules run first, and the search for a second solution starts
// only when they end without a grade and without being stopped. An empty result covers both a
// puzzle that is not uniquely solvable and a question left open.
std::optional<Difficulty> grade_puzzle(const Puzzle& puzzle, const std::atomic<bool>& cancel,
                                       const GradeOptions& options) {
    std::unique_ptr<SolverProblem> problem;
    try {
        problem = std::make_unique<SolverProblem>(puzzle);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    bool stopped = false;
    if (std::optional<Difficulty> by_logic =
            logic_difficulty(*problem, cancel, options.probing_budget, &stopped)) {
        return by_logic;
    }
    // Running out of budget does not prove that logic fails, so expert must not be concluded from
    // it.
    if (stopped || cancel.load()) {
        return std::nullopt;
    }
    AnalysisRequest request;
    // A second solution already disproves uniqueness, so no more are needed.
    request.max_solutions = 2;
    request.timeout = options.timeout;
    request.options.threads = options.threads;
    const AnalysisResult result = analyze_puzzle(puzzle, request, cancel);
    if (result.settled && result.unique() == true) {
        return Difficulty::expert;
    }
    return std::nullopt;
}

std::optional<Difficulty> grade_puzzle(const Puzzle& puzzle) {
    const std::atomic<bool> never{false};
    return grade_puzzle(puzzle, never);
}

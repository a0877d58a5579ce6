// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/check_solve.hpp"

#include "solver/analysis_job.hpp"
#include "solver/puzzle_analysis.hpp"

std::unique_ptr<CheckSolveJob> start_check_solve(const Puzzle& puzzle) {
    return std::make_unique<CheckSolveJob>([puzzle](CheckSolveJob::Control& control) {
        // Only a unique solution is of use: the search stops at a second one.
        const AnalysisResult result =
            analyze_puzzle(puzzle, background_analysis_request(2), control.cancel_flag());
        std::optional<PuzzleGrid> solution;
        if (result.error.empty() && result.exhausted && result.solutions == 1 &&
            !result.first_solutions.empty()) {
            Puzzle solved = puzzle;
            solved.clear_cells();
            solved.restore(result.first_solutions.front());
            solution = solved.grid;
        }
        return solution;
    });
}

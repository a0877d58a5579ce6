// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/check_solve.hpp"

#include "model/clues.hpp"
#include "solver/analysis_job.hpp"
#include "solver/puzzle_analysis.hpp"

#include <cstddef>
#include <utility>

// Finds a puzzle's unique solution on a worker thread, and tests whether a grid at hand already is
// a solution. The job captures its own copies of the puzzle and the request, so the caller's
// puzzle may change or go while it runs.
std::unique_ptr<CheckSolveJob> start_check_solve(const Puzzle& puzzle,
                                                 std::chrono::milliseconds time_limit,
                                                 std::shared_ptr<JobGate> gate) {
    AnalysisRequest request = background_analysis_request(2);
    request.timeout = time_limit;
    return std::make_unique<CheckSolveJob>(
        [puzzle, request, gate = std::move(gate)](CheckSolveJob::Control& control) {
            if (gate) {
                gate->pass(control.cancel_flag());
            }
            // A job cancelled by the time it is past the gate ends here, without starting the
            // solver.
            if (control.cancelled()) {
                return std::optional<PuzzleGrid>{};
            }
            // Only a unique solution is of use: the search stops at a second one.
            const AnalysisResult result = analyze_puzzle(puzzle, request, control.cancel_flag());
            std::optional<PuzzleGrid> solution;
            // One solution proves nothing unless the search was exhausted: a search cut short may
            // have missed a second.
            if (result.error.empty() && result.exhausted && result.solutions == 1 &&
                !result.first_solutions.empty()) {
                Puzzle solved = puzzle;
                // The player's cells in the copy are cleared before the solution's are put in, so
                // that none of them stays in the result.
                solved.clear_cells();
                solved.restore(result.first_solutions.front());
                solution = solved.grid;
            }
            return solution;
        },
        // Giving up on it never waits for the solver to notice.
        CheckSolveJob::OnDestroy::LEAVE);
}

bool solves_puzzle(const PuzzleGrid& grid, const Puzzle& puzzle) {
    // The sizes and clue counts are compared first, so that the loops below stay inside the grid
    // and the clue lists. An empty grid is refused.
    if (grid.cells().empty() || static_cast<int>(grid.width()) != puzzle.width() ||
        static_cast<int>(grid.height()) != puzzle.height() ||
        puzzle.row_clues.size() != static_cast<std::size_t>(puzzle.height()) ||
        puzzle.column_clues.size() != static_cast<std::size_t>(puzzle.width())) {
        return false;
    }
    for (int row = 0; row < puzzle.height(); ++row) {
        if (!line_matches_clues(grid, LineOrientation::ROW, row, puzzle.row_clues.at(row))) {
            return false;
        }
    }
    for (int column = 0; column < puzzle.width(); ++column) {
        if (!line_matches_clues(grid, LineOrientation::COLUMN, column,
                                puzzle.column_clues.at(column))) {
            return false;
        }
    }
    return true;
}

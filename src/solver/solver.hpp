// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/grid_snapshot.hpp"
#include "model/puzzle.hpp"
#include "solver/search_engine.hpp"
#include "solver/solver_problem.hpp"

#include <cstddef>
#include <memory>
#include <vector>

// Finds the solutions of a puzzle from its clues, a bounded amount of work per step, and
// keeps the statistics the analysis reports. Works in the cells of a borrowed puzzle whose
// cells were cleared: while searching the grid shows what is decided so far, and when
// finished it shows the first solution, if any. The first two solutions are kept; the others
// are only counted.
class Solver {
public:
    // The search stops after solution_limit solutions when that is not 0.
    explicit Solver(Puzzle& puzzle, std::size_t solution_limit = 0);

    // About 1024 line deductions' worth of search; true once the search is over.
    bool step();
    // When finished: the first solution on the first call, then the next kept one, cyclically.
    void show_next_solution();

    bool finished() const { return engine_->finished(); }
    // Finished, and not because the solution limit was reached.
    bool exhausted() const { return engine_->exhausted(); }
    bool no_solution() const { return finished() && engine_->solution_count() == 0; }
    std::size_t solution_count() const { return engine_->solution_count(); }
    const std::vector<GridSnapshot>& solutions() const { return solutions_; }
    int guess_count() const { return static_cast<int>(engine_->guess_count()); }
    int depth() const { return engine_->depth(); }
    int max_depth() const { return engine_->max_depth(); }
    // Meaningful once exhausted.
    bool is_unique() const { return exhausted() && solution_count() == 1; }
    // Line deduction alone solves the puzzle; known as soon as it reached its fixed point.
    bool is_line_solvable() const { return engine_->line_solvable(); }

    static constexpr long deductions_per_step = 1024;

private:
    void show_progress();
    void collect_new_solutions();

    Puzzle* puzzle_;
    std::unique_ptr<SolverProblem> problem_;
    std::unique_ptr<SearchEngine> engine_;
    std::vector<GridSnapshot> solutions_;
    std::size_t current_solution_ = 0;
    bool cycling_started_ = false;
};

// A solution as a picture on the puzzle's grid: decided cells filled or blank, undecided
// ones unknown.
PuzzleGrid grid_of(const SolverProblem& problem, const std::vector<ColorSet>& cells);
// grid_of of each solution, as snapshots.
std::vector<GridSnapshot> pictures_of(const SolverProblem& problem,
                                      const std::vector<std::vector<ColorSet>>& solutions);

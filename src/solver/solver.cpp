// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/solver.hpp"

#include <span>
#include <vector>

// Runs the search in slices and turns its cell sets into pictures on the puzzle's grid. Each
// step() advances the engine, converts newly found solutions into solutions_ and then redraws the
// borrowed puzzle: the partial state while searching, a kept solution once finished. The
// conversion here starts from default cells and writes just the blank and decided ones, so an open
// cell keeps its default state.
PuzzleGrid grid_of(const SolverProblem& problem, const std::vector<ColorSet>& cells) {
    std::vector<Cell> grid_cells(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i] == blank_value) {
            grid_cells[i] = Cell{CellState::BLANK, colors::black};
        } else if (is_decided(cells[i])) {
            grid_cells[i] = Cell{CellState::FILLED, problem.color(decided_color(cells[i]))};
        }
    }
    return PuzzleGrid(static_cast<uint32_t>(problem.width()), std::move(grid_cells));
}

std::vector<GridSnapshot> pictures_of(const SolverProblem& problem,
                                      const std::vector<std::vector<ColorSet>>& solutions) {
    std::vector<GridSnapshot> result;
    for (const std::vector<ColorSet>& cells : solutions) {
        result.push_back(grid_of(problem, cells).snapshot());
    }
    return result;
}

Solver::Solver(Puzzle& puzzle, std::size_t solution_limit) : puzzle_(&puzzle) {
    // A file without clues for one direction leaves its lists missing: treat them as empty lines.
    if (puzzle.row_clues.size() < static_cast<std::size_t>(puzzle.height())) {
        puzzle.row_clues.resize(static_cast<std::size_t>(puzzle.height()));
    }
    if (puzzle.column_clues.size() < static_cast<std::size_t>(puzzle.width())) {
        puzzle.column_clues.resize(static_cast<std::size_t>(puzzle.width()));
    }
    problem_ = std::make_unique<SolverProblem>(puzzle);
    engine_ = std::make_unique<SearchEngine>(*problem_, solution_limit);
}

bool Solver::step() {
    if (finished()) {
        return true;
    }
    // New solutions must be collected before anything is shown, because show_next_solution() reads
    // solutions_ and returns at once while it is empty.
    engine_->step(deductions_per_step);
    collect_new_solutions();
    if (finished()) {
        show_next_solution();
    } else {
        show_progress();
    }
    return finished();
}

void Solver::collect_new_solutions() {
    const auto& found = engine_->solutions();
    // The size of solutions_ is also the index of the next one to convert: with 1 kept and 2
    // found, the loop converts found[1] and stops.
    while (solutions_.size() < found.size()) {
        solutions_.push_back(grid_of(*problem_, found[solutions_.size()]).snapshot());
    }
}

void Solver::show_progress() {
    const std::vector<ColorSet>& cells = engine_->state().cells();
    const std::span<Cell> shown = puzzle_->grid.edit_cells();
    for (std::size_t i = 0; i < cells.size() && i < shown.size(); ++i) {
        if (cells[i] == blank_value) {
            shown[i] = Cell{CellState::BLANK, colors::black};
        } else if (is_decided(cells[i])) {
            shown[i] = Cell{CellState::FILLED, problem_->color(decided_color(cells[i]))};
        } else {
            // Written back explicitly, since a cell decided under a guess can be open again in a
            // later state.
            shown[i] = Cell{};
        }
    }
}

void Solver::show_next_solution() {
    if (!finished() || solutions_.empty()) {
        return;
    }
    // step() makes the first call when it ends the search, which shows index 0. With two kept,
    // later calls give 1, 0, 1.
    if (!cycling_started_) {
        cycling_started_ = true;
        current_solution_ = 0;
    } else if (solutions_.size() >= 2) {
        current_solution_ = (current_solution_ + 1) % solutions_.size();
    } else {
        return;
    }
    puzzle_->restore(solutions_[current_solution_]);
}

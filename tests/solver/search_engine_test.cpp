// SPDX-License-Identifier: GPL-3.0-or-later
// What the search hands over to the SAT engines: the cells below its first pending guess must
// hold every solution as long as the search has found none.

#include "model/puzzle.hpp"
#include "solver/search_engine.hpp"
#include "solver/solver_problem.hpp"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

Puzzle random_puzzle(std::mt19937& random, int width, int height, int black_percent) {
    Puzzle puzzle;
    puzzle.grid = PuzzleGrid(width, height);
    for (Cell& cell : puzzle.grid.edit_cells()) {
        cell = static_cast<int>(random() % 100) < black_percent
                   ? Cell{CellState::FILLED, colors::black}
                   : Cell{CellState::BLANK, colors::black};
    }
    puzzle.mark_all_dirty();
    puzzle.update_lines(true);
    puzzle.clear_cells();
    return puzzle;
}

constexpr std::size_t most_solutions = 40;

// Every solution, found one run at a time (each run stops at one more); empty when there
// are more than most_solutions.
std::vector<std::vector<ColorSet>> every_solution(const SolverProblem& problem) {
    std::vector<std::vector<ColorSet>> all;
    for (std::size_t limit = 1; limit <= most_solutions + 1; ++limit) {
        SearchEngine counter(problem, limit);
        while (!counter.step(1000)) {
        }
        if (counter.solution_count() < limit) {
            return all;
        }
        all.push_back(counter.state().cells());
    }
    return {};
}

bool holds(const std::vector<ColorSet>& cells, const std::vector<ColorSet>& solution) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if ((cells[i] & solution[i]) != solution[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

// Stepping the search a little at a time through puzzles with several solutions, and some
// with none among the branches it rules out first.
TEST(SearchEngineRoot, RootCellsHoldEverySolutionUntilTheFirstIsFound) {
    std::mt19937 random(11);
    int narrowed = 0; // puzzles
    for (int round = 0; round < 40 && narrowed < 3; ++round) {
        const Puzzle puzzle = random_puzzle(random, 16 + round % 5, 16 + round % 4, 42 + round % 8);
        const SolverProblem problem(puzzle);
        const std::vector<std::vector<ColorSet>> solutions = every_solution(problem);
        if (solutions.empty()) {
            continue;
        }
        SCOPED_TRACE("round " + std::to_string(round));

        SearchEngine engine(problem, 1);
        std::vector<ColorSet> first_root;
        bool narrowed_here = false;
        while (!engine.step(1) && engine.solution_count() == 0) {
            if (!engine.root_settled()) {
                continue;
            }
            const std::vector<ColorSet> root = engine.root_cells();
            if (first_root.empty() && engine.at_first_guess()) {
                first_root = root;
            }
            for (const std::vector<ColorSet>& solution : solutions) {
                ASSERT_TRUE(holds(root, solution));
            }
            narrowed_here = narrowed_here || (!first_root.empty() && root != first_root);
        }
        narrowed += narrowed_here ? 1 : 0;
    }
    // The search did rule out branches at its first guess on some of them.
    EXPECT_GT(narrowed, 0);
}

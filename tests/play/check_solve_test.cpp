// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/puzzle.hpp"
#include "play/check_solve.hpp"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

// One row of count cells, each painted in a colour of its own.
Puzzle row_of_colours(int count) {
    Puzzle puzzle;
    puzzle.grid = PuzzleGrid(static_cast<uint32_t>(count), 1);
    ClueList row;
    for (int i = 0; i < count; ++i) {
        const Color color{i + 1, 0, 200};
        puzzle.palette.set_color(color, "c" + std::to_string(i), 0);
        row.push_back(Clue{1, color});
        puzzle.column_clues.push_back(ClueList{Clue{1, color}});
    }
    puzzle.row_clues.push_back(row);
    puzzle.mark_all_dirty();
    return puzzle;
}

std::optional<PuzzleGrid> finished_solution(const Puzzle& puzzle) {
    const std::unique_ptr<CheckSolveJob> job = start_check_solve(puzzle);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!job->done() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(job->done());
    return job->result();
}

} // namespace

// A puzzle the solver refuses must not end the program from the worker thread: "Check" then
// simply has no solution to compare with.
TEST(CheckSolve, APuzzleTheSolverRefusesHasNoSolutionToCheckAgainst) {
    const std::optional<PuzzleGrid> solved = finished_solution(row_of_colours(31));
    ASSERT_TRUE(solved.has_value());
    EXPECT_TRUE(solved->at(30, 0).is_filled());
    EXPECT_FALSE(finished_solution(row_of_colours(32)).has_value());
}

// A solution stored in the file or the progress is only taken when it still fits the
// puzzle: the file may have been edited since.
TEST(CheckSolve, AStoredSolutionServesOnlyWhenItMatchesEveryClue) {
    Puzzle puzzle;
    puzzle.grid = PuzzleGrid(3, 2);
    const std::vector<std::string> picture{"##.", ".##"};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            if (picture[y][x] == '#') {
                puzzle.set_filled(x, y, Color{0, 0, 0});
            }
        }
    }
    puzzle.update_lines(true);
    const PuzzleGrid solution = puzzle.grid;
    puzzle.clear_cells();

    EXPECT_TRUE(solves_puzzle(solution, puzzle));
    PuzzleGrid crossed = solution;
    crossed.set(2, 0, Cell{CellState::BLANK, Color{}});
    EXPECT_TRUE(solves_puzzle(crossed, puzzle)) << "blank and unknown cells both count as empty";
    PuzzleGrid wrong = solution;
    wrong.set(2, 0, solution.at(0, 0));
    EXPECT_FALSE(solves_puzzle(wrong, puzzle));
    EXPECT_FALSE(solves_puzzle(PuzzleGrid(), puzzle));
    EXPECT_FALSE(solves_puzzle(PuzzleGrid(2, 3), puzzle)) << "another size";
}

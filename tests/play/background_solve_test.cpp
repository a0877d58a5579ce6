#include "model/puzzle.hpp"
#include "play/background_solve.hpp"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

// One row of count cells, each painted in a colour of its own.
Puzzle row_of_colours(int count) {
    Puzzle puzzle;
    puzzle.grid = PuzzleGrid(static_cast<uint32_t>(count), 1);
    ClueList row;
    for (int i = 0; i < count; ++i) {
        const Color color{i + 1, 0, 200};
        puzzle.palette.set_color(color, "c" + std::to_string(i), 0);
        row.push_back(Clue{1, color, ClueState::PLAIN});
        puzzle.column_clues.push_back(ClueList{Clue{1, color, ClueState::PLAIN}});
    }
    puzzle.row_clues.push_back(row);
    puzzle.mark_all_dirty();
    return puzzle;
}

BackgroundSolve::State finished_state(const Puzzle& puzzle) {
    BackgroundSolve solve(puzzle);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (solve.state() == BackgroundSolve::State::RUNNING &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return solve.state();
}

} // namespace

// A puzzle the solver refuses must not end the program from the worker thread: "Check" then
// simply has no solution to compare with.
TEST(BackgroundSolve, APuzzleTheSolverRefusesHasNoSolutionToCheckAgainst) {
    EXPECT_EQ(finished_state(row_of_colours(31)), BackgroundSolve::State::UNIQUE);
    EXPECT_EQ(finished_state(row_of_colours(32)), BackgroundSolve::State::NOT_UNIQUE);
}

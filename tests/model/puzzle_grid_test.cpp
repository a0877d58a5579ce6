#include "model/puzzle_grid.hpp"

#include <gtest/gtest.h>

TEST(PuzzleGridTest, AtChecksOnlyTheRowMajorIndex) {
    PuzzleGrid grid(3, 2);
    EXPECT_EQ(grid.height(), 2u);
    EXPECT_EQ(&grid.at(2, 1), &grid.cells[5]);
    EXPECT_EQ(&grid.at(3, 0), &grid.cells[3]);
    try {
        grid.at(0, 2);
        FAIL();
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "PuzzleGrid::at: attempted to access invalid puzzle cell");
    }
    EXPECT_THROW(grid.at(-1, 0), std::out_of_range);
    EXPECT_THROW(PuzzleGrid().at(0, 0), std::out_of_range);
}

TEST(PuzzleGridTest, HeightOfZeroWidthIsZero) {
    PuzzleGrid grid;
    grid.cells.resize(5);
    EXPECT_EQ(grid.height(), 0u);
}

TEST(PuzzleGridTest, SnapshotRuns) {
    PuzzleGrid grid(2, 2);
    GridSnapshot one_run = grid.snapshot();
    ASSERT_EQ(one_run.runs.size(), 1u);
    EXPECT_EQ(one_run.runs[0].count, 4);
    EXPECT_EQ(one_run.width, 2u);
    EXPECT_EQ(one_run.rows, 2u);

    grid.at(1, 0).state = CellState::BLANK;
    GridSnapshot three_runs = grid.snapshot();
    ASSERT_EQ(three_runs.runs.size(), 3u);
    EXPECT_EQ(three_runs.runs[0].count, 1);
    EXPECT_EQ(three_runs.runs[1].count, 1);
    EXPECT_EQ(three_runs.runs[2].count, 2);
    EXPECT_FALSE(one_run == three_runs);

    // An unknown cell with a stale colour starts a run of its own.
    grid.at(1, 0) = Cell{CellState::UNKNOWN, colors::red};
    EXPECT_EQ(grid.snapshot().runs.size(), 3u);

    EXPECT_TRUE(PuzzleGrid().snapshot().runs.empty());
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/puzzle_grid.hpp"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

TEST(PuzzleGridTest, AtChecksOnlyTheRowMajorIndex) {
    PuzzleGrid grid(3, 2);
    EXPECT_EQ(grid.height(), 2u);
    EXPECT_EQ(&grid.at(2, 1), &grid.cells()[5]);
    // The index is y * width + x, so (3, 0) gives 3, the first cell of row 1. Callers that need x
    // checked against the width must do it themselves.
    EXPECT_EQ(&grid.at(3, 0), &grid.cells()[3]);
    try {
        // Index 2 * 3 + 0 = 6 is one past the last of the six cells.
        grid.at(0, 2);
        FAIL();
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "PuzzleGrid::at: attempted to access invalid puzzle cell");
    }
    EXPECT_THROW(grid.at(-1, 0), std::out_of_range);
    EXPECT_THROW(PuzzleGrid().at(0, 0), std::out_of_range);
}

TEST(PuzzleGridTest, CellsMustFillWholeRows) {
    EXPECT_EQ(PuzzleGrid(3, std::vector<Cell>(6)).height(), 2u);
    // Width 0 is valid only without cells, since no number of empty rows could hold any.
    EXPECT_EQ(PuzzleGrid(0, std::vector<Cell>{}).height(), 0u);
    EXPECT_THROW(PuzzleGrid(3, std::vector<Cell>(5)), std::invalid_argument);
    EXPECT_THROW(PuzzleGrid(0, std::vector<Cell>(5)), std::invalid_argument);
}

// Pictures of a grid redraw when its revision moves: every change must move it, and two
// grids may share a revision only when one is a copy of the other.
TEST(PuzzleGridTest, EveryChangeTakesANewRevision) {
    PuzzleGrid grid(2, 2);
    const PuzzleGrid other(2, 2);
    EXPECT_NE(grid.revision(), other.revision()) << "grids made apart";
    EXPECT_NE(grid.revision(), PuzzleGrid().revision());

    // A copy shares the revision until one of the two changes.
    PuzzleGrid copy = grid;
    EXPECT_EQ(copy.revision(), grid.revision());

    uint64_t seen = grid.revision();
    grid.set(1, 1, Cell{CellState::FILLED, colors::red});
    EXPECT_NE(grid.revision(), seen);
    EXPECT_NE(grid.revision(), copy.revision());

    seen = grid.revision();
    grid.set(1, 1, Cell{CellState::FILLED, colors::red});
    EXPECT_EQ(grid.revision(), seen) << "writing the same cell changes nothing";
    EXPECT_THROW(grid.set(2, 1, Cell{}), std::out_of_range);
    EXPECT_EQ(grid.revision(), seen);

    // Writing through edit_cells bypasses set, yet the revision must still move.
    grid.edit_cells()[0].state = CellState::BLANK;
    EXPECT_NE(grid.revision(), seen);

    // Same cells, different revisions: still equal grids.
    EXPECT_EQ(PuzzleGrid(2, 2), PuzzleGrid(2, 2));
}

TEST(PuzzleGridTest, SnapshotRuns) {
    PuzzleGrid grid(2, 2);
    GridSnapshot one_run = grid.snapshot();
    ASSERT_EQ(one_run.runs.size(), 1u);
    EXPECT_EQ(one_run.runs[0].count, 4);
    EXPECT_EQ(one_run.width, 2u);
    EXPECT_EQ(one_run.rows, 2u);

    // In row order the blank cell has index 1, which splits the four cells into runs of 1, 1 and
    // 2.
    grid.set(1, 0, Cell{CellState::BLANK, Color{}});
    GridSnapshot three_runs = grid.snapshot();
    ASSERT_EQ(three_runs.runs.size(), 3u);
    EXPECT_EQ(three_runs.runs[0].count, 1);
    EXPECT_EQ(three_runs.runs[1].count, 1);
    EXPECT_EQ(three_runs.runs[2].count, 2);
    EXPECT_FALSE(one_run == three_runs);

    // An unknown cell with a stale colour starts a run of its own.
    grid.set(1, 0, Cell{CellState::UNKNOWN, colors::red});
    EXPECT_EQ(grid.snapshot().runs.size(), 3u);

    EXPECT_TRUE(PuzzleGrid().snapshot().runs.empty());
}

#include "model/puzzle.hpp"
#include "play/controller_script.hpp"
#include "play/line_conflicts.hpp"
#include "play/puzzle_controller.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace controller_script;

// The clues of 1 1 1 over three rows, with progress: three filled cells side by side in the
// first row, the first column blanked and the last filled as its clue asks.
Puzzle puzzle_with_progress() {
    Puzzle puzzle = play_puzzle({"#.#.#", ".....", "....."});
    for (int x = 0; x < 3; ++x) {
        puzzle.set_filled(x, 0, colors::black);
    }
    puzzle.set_blank(0, 1);
    puzzle.set_blank(0, 2);
    puzzle.set_filled(4, 0, colors::black);
    puzzle.update_lines(false);
    return puzzle;
}

TEST(LineConflictsTest, OnlyLinesWhoseKnownCellsFitNoArrangementConflict) {
    Puzzle puzzle = puzzle_with_progress();
    const LineConflicts conflicts = find_line_conflicts(puzzle);
    EXPECT_EQ(conflicts.rows, (std::vector<char>{1, 0, 0}))
        << "row 0 holds a run of three; rows 1 and 2 have nothing filled to contradict";
    EXPECT_EQ(conflicts.columns, (std::vector<char>{0, 1, 0, 0, 0}))
        << "column 1 has no clue but a filled cell; column 0 matches its clue";
}

TEST(LineConflictsTest, TheControllerTakesConflictsWorkedOutAheadWhenTheyFit) {
    Puzzle puzzle = puzzle_with_progress();
    LineConflicts ahead = find_line_conflicts(puzzle);
    // A mark the controller's own check would never make shows that it took these.
    ahead.rows[2] = 1;
    {
        PuzzleController controller(&puzzle);
        controller.set_line_conflicts(ahead);
        controller.advance(16);
        EXPECT_TRUE(controller.line_in_conflict(LineOrientation::ROW, 2));
        EXPECT_TRUE(controller.line_in_conflict(LineOrientation::COLUMN, 1));
    }
    {
        LineConflicts wrong_size = ahead;
        wrong_size.columns.pop_back();
        PuzzleController controller(&puzzle);
        controller.set_line_conflicts(wrong_size);
        controller.advance(16);
        EXPECT_FALSE(controller.line_in_conflict(LineOrientation::ROW, 2)) << "checked anew";
        EXPECT_TRUE(controller.line_in_conflict(LineOrientation::ROW, 0));
    }
}

} // namespace

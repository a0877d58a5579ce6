// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/puzzle.hpp"
#include "play/controller_script.hpp"
#include "play/line_states.hpp"
#include "play/puzzle_controller.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace controller_script;

// The clues of 1 1 1 over three rows, with progress: three filled cells side by side in the
// first row, the first column blanked and the last filled as its clue asks.
Puzzle puzzle_with_progress() {
    // The picture supplies the clues and its cells are then cleared. Columns 0, 2 and 4 get the
    // clue 1, while columns 1 and 3 are empty.
    Puzzle puzzle = play_puzzle({"#.#.#", ".....", "....."});
    for (int x = 0; x < 3; ++x) {
        puzzle.set_filled(x, 0, colors::black);
    }
    // With (0, 0) filled, these two blanks complete column 0.
    puzzle.set_blank(0, 1);
    puzzle.set_blank(0, 2);
    puzzle.set_filled(4, 0, colors::black);
    // False keeps the clues of the solution. Taken from the cells ("###.#"), row 0 would read 3 1
    // and there would be no conflict to find.
    puzzle.update_lines(false);
    return puzzle;
}

TEST(LineStatesTest, OnlyLinesWhoseKnownCellsFitNoArrangementConflict) {
    Puzzle puzzle = puzzle_with_progress();
    const LineStates states = find_line_states(puzzle);
    EXPECT_EQ(states.row_conflicts, (std::vector<char>{1, 0, 0}))
        << "row 0 holds a run of three; rows 1 and 2 have nothing filled to contradict";
    EXPECT_EQ(states.column_conflicts, (std::vector<char>{0, 1, 0, 0, 0}))
        << "column 1 has no clue but a filled cell; column 0 matches its clue";
    using S = ClueState;
    // A conflict belongs to the whole line, so all three clues of row 0 carry it.
    EXPECT_EQ(states.row_clues[0], (std::vector<S>{S::CONFLICT, S::CONFLICT, S::CONFLICT}));
    // An empty row still has one entry in its list, which is why the next test can write to
    // row_clues[1][0].
    EXPECT_EQ(states.row_clues[1], (std::vector<S>{S::PLAIN}));
    EXPECT_EQ(states.column_clues[0], (std::vector<S>{S::SATISFIED}));
    // An index past the clues or past the rows is answered with PLAIN, so callers need no range
    // check of their own.
    EXPECT_EQ(states.clue_state(LineOrientation::COLUMN, 0, 1), S::PLAIN) << "no such clue";
    EXPECT_EQ(states.clue_state(LineOrientation::ROW, 3, 0), S::PLAIN) << "no such row";
}

TEST(LineStatesTest, TheControllerTakesStatesWorkedOutAheadWhenTheyFit) {
    Puzzle puzzle = puzzle_with_progress();
    LineStates ahead = find_line_states(puzzle);
    // Marks the controller's own check would never make show that it took these.
    ahead.row_conflicts[2] = 1;
    ahead.row_clues[1][0] = ClueState::SATISFIED;
    {
        PuzzleController controller(&puzzle);
        // The states are handed over before the first frame, so that advance finds them instead of
        // checking the lines itself.
        controller.set_line_states(ahead);
        controller.advance(16);
        EXPECT_TRUE(controller.line_in_conflict(LineOrientation::ROW, 2));
        EXPECT_TRUE(controller.line_in_conflict(LineOrientation::COLUMN, 1));
        EXPECT_EQ(controller.clue_state(LineOrientation::ROW, 1, 0), ClueState::SATISFIED);
        // The state handed over for this clue is SATISFIED, as the line above shows. Edit mode
        // alone turns the answer to PLAIN.
        controller.set_edit_mode(true);
        EXPECT_EQ(controller.clue_state(LineOrientation::ROW, 1, 0), ClueState::PLAIN)
            << "editing shows every clue plain";
    }
    {
        // Four column entries for five columns. The set is refused as a whole: the row marks,
        // whose sizes do fit, go as well, and the controller works out both rows and columns
        // itself.
        LineStates wrong_size = ahead;
        wrong_size.column_conflicts.pop_back();
        PuzzleController controller(&puzzle);
        controller.set_line_states(wrong_size);
        controller.advance(16);
        EXPECT_FALSE(controller.line_in_conflict(LineOrientation::ROW, 2)) << "checked anew";
        EXPECT_TRUE(controller.line_in_conflict(LineOrientation::ROW, 0));
        EXPECT_EQ(controller.clue_state(LineOrientation::ROW, 1, 0), ClueState::PLAIN);
        EXPECT_EQ(controller.clue_state(LineOrientation::COLUMN, 0, 0), ClueState::SATISFIED);
    }
}

} // namespace

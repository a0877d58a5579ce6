// SPDX-License-Identifier: GPL-3.0-or-later
// The session's changes of the whole puzzle: each is one undo step, starting over also
// stops the clock at zero, and an imported picture keeps the properties.
#include "model/color_palette.hpp"
#include "play/puzzle_session.hpp"

#include <gtest/gtest.h>

namespace {

// Drives a session through changes that replace or move the whole puzzle and checks the puzzle,
// the undo history, the clock and the revision numbers afterwards. A change is made first, then a
// frame's idle work records it, so history and revisions are read after that frame where undo is
// involved.
const Color black{0, 0, 0};

// Runs the idle work of a frame, which records a waiting change as one undo step.
void settle(PuzzleSession& session) {
    session.controller().advance(16);
}

TEST(PuzzleSession, WholePuzzleChangesAreOneUndoStepEach) {
    PuzzleSession session{Puzzle(default_palette())};
    settle(session); // the cells as opened
    session.puzzle().set_filled(0, 0, black);
    session.controller().mark_changed();
    settle(session);
    // Counted after the hand-made fill is recorded, so the later difference covers the shift and
    // the clearing alone.
    const std::size_t steps = session.controller().history().size();

    session.shift(1, 0);
    settle(session);
    EXPECT_TRUE(session.puzzle().grid.at(1, 0).is_filled());
    session.clear_cells();
    settle(session);
    EXPECT_FALSE(session.puzzle().grid.at(1, 0).is_filled());
    EXPECT_EQ(session.controller().history().size(), steps + 2);
    // Takes back the clearing but not the shift, so the fill is expected at (1, 0) and not at (0,
    // 0), where it was made.
    session.controller().undo();
    settle(session);
    EXPECT_TRUE(session.puzzle().grid.at(1, 0).is_filled());
}

TEST(PuzzleSession, StartingOverClearsTheCellsAndTheClock) {
    PuzzleSession session{Puzzle(default_palette())};
    session.clock().set(61'000);
    // 61,000 + 400 gives 61,400 ms, which is 400 ms into a second and leaves 600 until the next.
    session.clock().advance(400);
    EXPECT_EQ(session.clock().elapsed(), 61'400u);
    EXPECT_EQ(session.clock().until_next_second(), 600u);
    session.puzzle().set_filled(2, 3, black);
    session.start_over();
    EXPECT_EQ(session.clock().elapsed(), 0u);
    EXPECT_FALSE(session.puzzle().grid.at(2, 3).is_filled());
}

TEST(PuzzleSession, ATakenPictureKeepsThePropertiesAndIsANewDefinition) {
    Puzzle own(default_palette());
    own.properties["title"] = "Mine";
    PuzzleSession session{own};
    const uint64_t definition = session.definition_revision();
    const uint64_t board = session.board_revision();

    Puzzle picture(default_multicolor_palette());
    picture.resize(4, 3);
    picture.set_filled(3, 2, black);
    picture.update_lines(true);
    picture.properties["title"] = "Theirs";
    session.take_picture(picture);
    EXPECT_EQ(session.puzzle().width(), 4);
    EXPECT_EQ(session.puzzle().property("title"), "Mine");
    EXPECT_GT(session.definition_revision(), definition);
    EXPECT_NE(session.board_revision(), board);
}

TEST(PuzzleSession, AnUndoneResizeIsANewDefinitionToo) {
    PuzzleSession session{Puzzle(default_palette())};
    session.controller().set_edit_mode(true);
    session.controller().advance(16);
    Puzzle picture(default_palette());
    picture.resize(4, 3);
    session.take_picture(picture);
    session.controller().advance(16);
    // Read after the frame that records the resize. The undo must then give a higher number, not
    // return to the earlier one, or a reader comparing revisions could miss it.
    const uint64_t resized = session.definition_revision();
    session.controller().undo();
    EXPECT_NE(session.puzzle().width(), 4);
    session.controller().advance(16);
    EXPECT_GT(session.definition_revision(), resized);
}

} // namespace

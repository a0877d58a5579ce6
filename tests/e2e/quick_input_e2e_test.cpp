// SPDX-License-Identifier: GPL-3.0-or-later
// Taps and clicks whose down and up events reach the program before its next frame, as
// remote desktops, automation tools, fast hands and slow frames deliver them.
#include "harness.hpp"
#include "model/puzzle.hpp"
#include "ui/puzzle_panel.hpp"
#include "views/file_view.hpp"
#include "views/menu_view.hpp"
#include "views/puzzle_view.hpp"

#include <gtest/gtest.h>

namespace {

// Queues the key's down and up events for the next frame.
void queue_tap(Harness& harness, SDL_Scancode key) {
    harness.push_key(key, true);
    harness.push_key(key, false);
}

Point cell_centre(const PuzzlePanel& panel, int column, int row) {
    return panel.cell_centre(column, row);
}

// Opens the editor on a new puzzle and lets the side bar settle.
PuzzleView* open_editor(Harness& harness) {
    harness.click_menu("Create");
    harness.step(60);
    return harness.top<PuzzleView>();
}

TEST(QuickInput, ReturnTappedWithinOneFrameOpensTheBrowser) {
    Harness harness;
    harness.step(60);
    ASSERT_NE(harness.top<MenuView>(), nullptr);
    queue_tap(harness, SDL_SCANCODE_RETURN);
    // The frame of the tap, then the one that reports its release and carries out the
    // button's request.
    harness.step(2);
    EXPECT_NE(harness.top<FileView>(), nullptr);
}

TEST(QuickInput, ClickWithinOneFrameFillsOneCellAndEndsTheStroke) {
    Harness harness;
    PuzzleView* editor = open_editor(harness);
    ASSERT_NE(editor, nullptr);
    const PuzzlePanel& panel = editor->puzzle_panel();
    const Point at = cell_centre(panel, 3, 4);
    harness.push_motion(at.x, at.y);
    harness.push_mouse_button(at.x, at.y, true);
    harness.push_mouse_button(at.x, at.y, false);
    harness.step(2);
    EXPECT_TRUE(editor->puzzle().grid.at(3, 4).is_filled());

    // The button is up: moving on paints nothing more.
    const Point next = cell_centre(panel, 4, 4);
    harness.push_motion(next.x, next.y);
    harness.step(2);
    EXPECT_TRUE(editor->puzzle().grid.at(4, 4).is_unknown());
}

TEST(QuickInput, DoubleTapWithinOneFrameMovesTheCursorTwiceAndSpaceFillsOnce) {
    Harness harness;
    PuzzleView* editor = open_editor(harness);
    ASSERT_NE(editor, nullptr);
    const PuzzleController& controller = editor->puzzle_panel().controller();
    harness.tap(SDL_SCANCODE_DOWN);
    ASSERT_TRUE(controller.cursor_shown());
    const GridPoint start = controller.cursor();

    queue_tap(harness, SDL_SCANCODE_RIGHT);
    queue_tap(harness, SDL_SCANCODE_RIGHT);
    harness.step();
    EXPECT_EQ(controller.cursor(), (GridPoint{start.x + 2, start.y}));

    queue_tap(harness, SDL_SCANCODE_SPACE);
    harness.step(2);
    EXPECT_TRUE(editor->puzzle().grid.at(start.x + 2, start.y).is_filled());
    // Space is up again, so the next move does not carry the stroke along.
    harness.tap(SDL_SCANCODE_RIGHT);
    harness.step();
    EXPECT_TRUE(editor->puzzle().grid.at(start.x + 3, start.y).is_unknown());
}

} // namespace

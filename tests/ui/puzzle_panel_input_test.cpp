// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/puzzle_panel.hpp"
#include "ui/puzzle_panel_fixture.hpp"

namespace {

using Picture = std::vector<std::string>;

// The panel's own share of input: window points to cells, the mouse capture, panning and the
// key groups. What strokes do to cells is the controller's, tested in cells.

TEST_F(PuzzlePanelTest, PressesOutsideTheGridAreIgnored) {
    make_panel(4, 4, true);
    input.next_frame();
    input.move_mouse(panel->grid_left() - 20, panel->grid_top() + 20);
    input.press_mouse(MOUSE_LEFT);
    frame();
    EXPECT_FALSE(panel->controller().stroke_in_progress());
    EXPECT_FALSE(input.captured);
    // The button is still held from outside, and moving it onto the grid must not start a stroke.
    move_to(2, 2);
    release();
    EXPECT_EQ(picture(), (Picture{"....", "....", "....", "...."}));
}

TEST_F(PuzzlePanelTest, MouseStrokeCapturesThePointerAndPaintsTheClampedEdgeCell) {
    make_panel(4, 4, true);
    press_at(1, 1);
    EXPECT_TRUE(input.captured);
    input.next_frame();
    // One jump from column 1 past the right edge: the pointer maps to column 3, and column 2 in
    // between is filled as well.
    input.move_mouse(panel->grid_left() + 5000, cell_centre(1, 1).y);
    frame();
    release();
    EXPECT_FALSE(input.captured);
    EXPECT_EQ(picture(), (Picture{"....", ".###", "....", "...."}));
}

TEST_F(PuzzlePanelTest, MiddleButtonPansThePanel) {
    make_panel(4, 4, true);
    const int x = panel->x;
    const int left = panel->grid_left();
    input.next_frame();
    input.move_mouse(50, 50);
    frame();
    input.next_frame();
    input.press_mouse(MOUSE_MIDDLE);
    frame();
    EXPECT_TRUE(panel->panning());
    input.next_frame();
    input.move_mouse(80, 30);
    frame();
    EXPECT_EQ(panel->x, x + 30);
    EXPECT_EQ(panel->grid_left(), left + 30);
    input.next_frame();
    input.release_mouse_button(MOUSE_MIDDLE);
    frame();
    EXPECT_FALSE(panel->panning());
    EXPECT_FALSE(input.captured);
}

TEST_F(PuzzlePanelTest, KeyGroupsStartAndEndKeyStrokes) {
    make_panel(6, 1, false);
    // The cursor starts hidden and this key only shows it at column 0, which is where Insert
    // begins to fill.
    tap(KEY_RIGHT);
    tap(KEY_INSERT); // pressed and let go again: Insert is no release key
    EXPECT_TRUE(panel->controller().stroke_in_progress());
    tap(KEY_KP_6);
    tap(KEY_RIGHT);
    tap(KEY_LEFT_CTRL);
    EXPECT_FALSE(panel->controller().stroke_in_progress());
    tap(KEY_RIGHT);
    tap(KEY_KP_PERIOD);
    EXPECT_EQ(picture(), Picture{"###x.."});
    ctrl_tap(KEY_Z);
    idle();
    EXPECT_EQ(picture(), Picture{"###..."}) << "Ctrl+Z undoes the last stroke";
}

} // namespace

// A busy frame holds the end of one stroke and the start of the next. In play the second
// stroke locks to its own row from where its button went down.
TEST_F(PuzzlePanelTest, AStrokeEndedAndAnotherBegunInOneFrameBothPaint) {
    make_panel(6, 5, false);
    press_at(0, 1);
    move_to(2, 1);
    input.next_frame();
    const auto move = [this](int column, int row) {
        const Point point = cell_centre(column, row);
        input.move_mouse(point.x, point.y);
    };
    move(3, 1);
    input.release_mouse_button(MOUSE_LEFT);
    move(1, 3);
    input.press_mouse(MOUSE_RIGHT);
    move(4, 3);
    frame();
    // Locked to row 3: the pointer straying below paints along the row.
    move_to(5, 4);
    release(MOUSE_RIGHT);
    idle();
    EXPECT_EQ(picture(),
              (std::vector<std::string>{"......", "####..", "......", ".xxxxx", "......"}));
    // Two strokes, two undo steps.
    panel->controller().undo();
    EXPECT_EQ(picture()[3], "......");
    EXPECT_EQ(picture()[1], "####..");
}

TEST_F(PuzzlePanelTest, BothButtonsDownInOneFrameTheLeftWins) {
    for (const bool right_first : {false, true}) {
        SCOPED_TRACE(right_first ? "right first" : "left first");
        make_panel(4, 2, true);
        move_to(1, 0);
        input.next_frame();
        input.press_mouse(right_first ? MOUSE_RIGHT : MOUSE_LEFT);
        input.press_mouse(right_first ? MOUSE_LEFT : MOUSE_RIGHT);
        frame();
        move_to(2, 0);
        input.next_frame();
        input.release_mouse_button(MOUSE_LEFT);
        input.release_mouse_button(MOUSE_RIGHT);
        frame();
        idle();
        EXPECT_EQ(picture(), (std::vector<std::string>{".##.", "...."}));
    }
}

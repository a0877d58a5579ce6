// SPDX-License-Identifier: GPL-3.0-or-later
// Finding one's way around a big puzzle through the real program: the keyboard cursor keeps
// itself in view, stops at the edges and jumps along its line; the wheel scrolls and zooms;
// drags pan; the hover follows the grid under a pointer that stays.
#include "harness.hpp"
#include "play/grid_point.hpp"
#include "ui/puzzle_panel.hpp"
#include "ui/scrolling_panel.hpp"
#include "views/puzzle_view.hpp"
#include "views/view_manager.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {

// A square puzzle of that many lines whose every line holds a single 1.
fs::path write_big_puzzle(const fs::path& folder, int lines) {
    // The clues alone make up the file, so the grid opens with nothing solved. The stream closes
    // on return, before the puzzle is loaded.
    const fs::path path = folder / "big.non";
    std::ofstream out(path);
    out << "title \"Big\"\nwidth " << lines << "\nheight " << lines << "\nrows\n";
    for (int i = 0; i < lines; ++i) {
        out << "1\n";
    }
    out << "columns\n";
    for (int i = 0; i < lines; ++i) {
        out << "1\n";
    }
    return path;
}

// The part of the puzzle area that the scrollbars leave free.
Rect seen_area(const PuzzleView& view) {
    const ScrollingPanel& area = view.puzzle_area();
    Rect seen = area.rect();
    // A horizontal bar costs height and a vertical one costs width, and only a bar that is shown
    // is taken off. The corner stays put, so the result is right for bars along the bottom and
    // right edges.
    if (area.horizontal_bar_shown()) {
        seen.height -= area.bar_thickness();
    }
    if (area.vertical_bar_shown()) {
        seen.width -= area.bar_thickness();
    }
    return seen;
}

// The panel answers with a Point and the controller with a GridPoint; this makes the two
// comparable.
GridPoint grid_point(Point cell) {
    return {cell.x, cell.y};
}

// Shared edges count as inside: a cell from x 80 to 100 fits an area that ends at 100, and one
// that ends at 101 does not.
bool inside(Rect inner, Rect outer) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// Each test starts on its own 60x60 puzzle, zoomed in until it overflows its area. The view
// pointer is set in SetUp and is valid in a test body because GoogleTest skips the body after a
// fatal failure there.
class Navigation : public testing::Test {
protected:
    void SetUp() override {
        folder = Harness::make_temporary_folder("tavlo-e2e-navigation");
        view = harness.play_puzzle(write_big_puzzle(folder, 60));
        ASSERT_NE(view, nullptr);
        // The zoom makes the grid larger than the area; the frames after it let the cell size
        // settle before anything is measured.
        for (int i = 0; i < 4; ++i) {
            harness.tap(SDL_SCANCODE_EQUALS);
        }
        harness.step(60);
        // Without a scrollbar every cell would be in view anyway, and the checks on scrolling
        // would prove nothing.
        ASSERT_TRUE(view->puzzle_area().vertical_bar_shown()) << "the zoomed grid must not fit";
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    PuzzlePanel& panel() { return view->puzzle_panel(); }
    // The rectangle is worked out anew on each call, so it follows the grid as it scrolls or
    // zooms.
    Rect cursor_cell() {
        const GridPoint at = panel().controller().cursor();
        return panel().cell_rect(at.x, at.y);
    }

    fs::path folder;
    Harness harness;
    PuzzleView* view = nullptr;
};

} // namespace

TEST_F(Navigation, TheCursorStaysInViewAndStopsAtTheEdges) {
    // The first press only shows the cursor at the first cell; the other 59 take it down to row
    // 59.
    for (int press = 0; press < 60; ++press) {
        harness.tap(SDL_SCANCODE_DOWN);
        // The check follows every press, so a cursor that leaves the view for a moment is caught
        // too. It is fatal, so the first bad press ends the test instead of repeating the message
        // up to 60 times.
        ASSERT_TRUE(inside(cursor_cell(), seen_area(*view)))
            << "after " << press + 1 << " Down presses, at row " << panel().controller().cursor().y;
    }
    harness.keep_screenshot("navigation_last_row");
    EXPECT_EQ(panel().controller().cursor(), (GridPoint{0, 59})) << "no wrap to the top";

    // From column 0 it takes 59 presses to reach column 59, so the sixtieth has nowhere to go. A
    // cursor that wrapped would end in column 0.
    for (int press = 0; press < 60; ++press) {
        harness.tap(SDL_SCANCODE_RIGHT);
        ASSERT_TRUE(inside(cursor_cell(), seen_area(*view))) << "after " << press + 1 << " Right";
    }
    EXPECT_EQ(panel().controller().cursor(), (GridPoint{59, 59}));

    // At the first cell the view is back at its start, showing the clue strips in full.
    for (int press = 0; press < 60; ++press) {
        // Sixty of each key are again one more than the way back needs, so both the top and the
        // left edge must hold the cursor.
        harness.tap(SDL_SCANCODE_UP);
        harness.tap(SDL_SCANCODE_LEFT);
    }
    harness.keep_screenshot("navigation_first_cell");
    EXPECT_EQ(panel().controller().cursor(), (GridPoint{0, 0}));
    const Rect seen = seen_area(*view);
    EXPECT_TRUE(inside(cursor_cell(), seen));
    // A visible first cell does not prove that the clues beside it are visible. The panel's corner
    // has to meet the area's corner for the view to be fully scrolled back.
    EXPECT_EQ(panel().x, seen.x);
    EXPECT_EQ(panel().y, seen.y);
}

namespace {

// The direction is set to normal because SDL can also report a flipped wheel, whose signs mean the
// opposite.
SDL_Event wheel_event(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.x = x;
    event.wheel.y = y;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return event;
}

} // namespace

TEST_F(Navigation, TheWheelScrollsAndCtrlWheelZoomsAroundThePointer) {
    const Rect seen = seen_area(*view);
    // The middle of the visible part leaves grid on all sides of the pointer, away from the
    // scrollbars.
    const Point pointer{seen.x + seen.width / 2, seen.y + seen.height / 2};
    harness.push_motion(pointer.x, pointer.y);
    harness.step();
    // This is the size to compare with, both to show that scrolling leaves it alone and that
    // Ctrl+wheel makes it grow.
    const int cell_size = panel().cell_size();
    struct Case {
        const char* name;
        bool shift;
        int wheel_x;
        int wheel_y;
        int moves_x; // -1: the grid moves left, 0: stays, 1: moves right
        int moves_y;
    };
    // The cases share one grid and run in this order. Each pair goes two notches one way and then
    // one back, so the second has room to move even if the grid began at its edge.
    const Case cases[] = {
        {"wheel down", false, 0, -2, 0, -1},          {"wheel up", false, 0, 1, 0, 1},
        {"Shift+wheel down", true, 0, -2, -1, 0},     {"Shift+wheel up", true, 0, 1, 1, 0},
        {"a swipe to the right", false, 2, 0, -1, 0}, {"a swipe to the left", false, -1, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Point before{panel().grid_left(), panel().grid_top()};
        if (c.shift) {
            // The wheel event carries no modifier, so Shift is pressed as a key around it. Its
            // release gets a frame of its own, so the next case starts without Shift.
            harness.push_key(SDL_SCANCODE_LSHIFT, true);
        }
        harness.push(wheel_event(c.wheel_x, c.wheel_y));
        harness.step(2);
        if (c.shift) {
            harness.push_key(SDL_SCANCODE_LSHIFT, false);
            harness.step();
        }
        const Point after{panel().grid_left(), panel().grid_top()};
        // The difference of the two comparisons is the sign of the move. From 100 to 40 it is 0 -
        // 1 = -1, to the left; with no move it is 0. How far a notch scrolls is left open.
        EXPECT_EQ((after.x > before.x) - (after.x < before.x), c.moves_x);
        EXPECT_EQ((after.y > before.y) - (after.y < before.y), c.moves_y);
        EXPECT_EQ(panel().cell_size(), cell_size);
        // The target is checked beside the present size because a zoom that has only just begun
        // would show there first.
        EXPECT_EQ(panel().target_cell_size(), cell_size);
    }

    // These are read after the scrolling cases, which moved the grid. They keep the fraction of a
    // cell, so they mark the exact spot under the pointer that the zoom has to hold still.
    const double column = panel().column_at(pointer.x);
    const double row = panel().row_at(pointer.y);
    harness.push_key(SDL_SCANCODE_LCTRL, true);
    harness.push(wheel_event(0, 1));
    // Ctrl stays down while the zoom runs its course, and the sizes are read only after that.
    harness.step(40);
    harness.push_key(SDL_SCANCODE_LCTRL, false);
    harness.step();
    harness.keep_screenshot("navigation_ctrl_wheel");
    EXPECT_GT(panel().cell_size(), cell_size);
    // A tenth of a cell is allowed for rounding; with cells of 40 pixels that is 4 pixels.
    EXPECT_NEAR(panel().column_at(pointer.x), column, 0.1);
    EXPECT_NEAR(panel().row_at(pointer.y), row, 0.1);
}

TEST_F(Navigation, HomeEndAndCtrlArrowsJumpAlongTheLineAndKeepTheCursorInView) {
    // The lambda asks the controller each time, so every comparison sees the cursor where it is at
    // that moment.
    const auto cursor = [this] { return panel().controller().cursor(); };
    harness.tap(SDL_SCANCODE_DOWN); // shows the cursor at the first cell
    ASSERT_EQ(cursor(), (GridPoint{0, 0}));
    // Space held through two steps right fills the row's first three cells.
    harness.push_key(SDL_SCANCODE_SPACE, true);
    harness.step();
    harness.tap(SDL_SCANCODE_RIGHT);
    harness.tap(SDL_SCANCODE_RIGHT);
    harness.push_key(SDL_SCANCODE_SPACE, false);
    harness.step_through_releases();
    // The third cell is the far end of the stroke. The jumps below count on this block, so the
    // test stops if it was not painted.
    ASSERT_TRUE(view->puzzle().grid.at(2, 0).is_filled());

    struct Case {
        const char* what;
        SDL_Scancode key;
        bool ctrl;
        GridPoint to;
    };
    // Each case starts where the one before it ended, so their order matters. The cursor begins at
    // (2, 0), the block's last cell, and goes along the row to 3, to 59 and back to 2, then down
    // column 2 to row 59.
    const Case cases[] = {
        {"Ctrl+Right: the unknown cell after the block", SDL_SCANCODE_RIGHT, true, {3, 0}},
        {"Ctrl+Right: no other unknown stretch or block, the row's end",
         SDL_SCANCODE_RIGHT,
         true,
         {59, 0}},
        {"Ctrl+Left: nothing unknown ahead, the block's near end", SDL_SCANCODE_LEFT, true, {2, 0}},
        {"Ctrl+Down: the unknown cell below the filled one", SDL_SCANCODE_DOWN, true, {2, 1}},
        {"Ctrl+Down again: the column's end", SDL_SCANCODE_DOWN, true, {2, 59}},
        {"End: the row's last cell", SDL_SCANCODE_END, false, {59, 59}},
        {"Home: the row's first cell", SDL_SCANCODE_HOME, false, {0, 59}},
        {"Ctrl+Up: the column's start", SDL_SCANCODE_UP, true, {0, 0}},
        {"Right without Ctrl: one cell", SDL_SCANCODE_RIGHT, false, {1, 0}},
    };
    for (const Case& c : cases) {
        if (c.ctrl) {
            harness.ctrl_tap(c.key);
        } else {
            harness.tap(c.key);
        }
        // A wrong jump does not end the loop, and the cases after it then start from the wrong
        // cell, so the first failure is the one to read.
        EXPECT_EQ(cursor(), c.to) << c.what;
        EXPECT_TRUE(inside(cursor_cell(), seen_area(*view))) << c.what;
    }
    harness.keep_screenshot("navigation_jumps");
}

TEST_F(Navigation, SpaceDragAndMiddleDragPanTheGridWithoutPainting) {
    const Rect seen = seen_area(*view);
    const Point from{seen.x + seen.width / 2, seen.y + seen.height / 2};
    // Both ways of panning go through the same steps. The second round starts from the grid as the
    // first one left it.
    for (const bool space : {true, false}) {
        SCOPED_TRACE(space ? "Space+drag" : "middle drag");
        harness.push_motion(from.x, from.y);
        harness.step();
        // The grid's place is read again in each round because the round before has moved it.
        const Point before{panel().grid_left(), panel().grid_top()};
        const int button = space ? SDL_BUTTON_LEFT : SDL_BUTTON_MIDDLE;
        if (space) {
            // Space has a frame to itself, so it is already held when the left button goes down.
            harness.push_key(SDL_SCANCODE_SPACE, true);
            harness.step();
        }
        harness.push_mouse_button(from.x, from.y, true, button);
        harness.step();
        // Panning has to begin with the press itself, before the pointer has moved.
        EXPECT_TRUE(panel().panning());
        // Positions are absolute, so the two moves do not add up: the pointer ends 120 left and
        // 100 up from its start, not 210 and 170.
        harness.push_motion(from.x - 90, from.y - 70);
        harness.step();
        harness.push_motion(from.x - 120, from.y - 100);
        // The last move and the release arrive with no frame between them, so the end of the drag
        // must count although the button is up by then.
        harness.push_mouse_button(from.x - 120, from.y - 100, false, button);
        harness.step_through_releases();
        if (space) {
            harness.push_key(SDL_SCANCODE_SPACE, false);
            harness.step_through_releases();
        }
        EXPECT_FALSE(panel().panning());
        // The grid follows the pointer pixel for pixel: a left edge at 300 would now be at 180.
        EXPECT_EQ(panel().grid_left(), before.x - 120);
        EXPECT_EQ(panel().grid_top(), before.y - 100);
        // Space began a stroke on the hovered cell; the drag made it a pan, and the cell is
        // as it was.
        for (const Cell& cell : view->puzzle().grid.cells()) {
            ASSERT_TRUE(cell.is_unknown());
        }
        harness.step(2);
        EXPECT_EQ(panel().controller().cursor(),
                  grid_point(panel().cell_at({from.x - 120, from.y - 100})))
            << "the hover is on the cell under the pointer after the pan";
    }
}

TEST_F(Navigation, TheHoverBandFollowsZoomAndScrollWithoutAMouseMove) {
    const Rect seen = seen_area(*view);
    // The small offset takes the pointer off the exact middle of the area.
    const Point pointer{seen.x + seen.width / 2 + 7, seen.y + seen.height / 2 + 5};
    harness.push_motion(pointer.x, pointer.y);
    harness.step();
    const GridPoint first = panel().controller().cursor();
    // The hover must agree with the pointer to begin with; otherwise the later comparisons would
    // not show that zoom and scroll kept it so.
    ASSERT_EQ(first, grid_point(panel().cell_at(pointer)));

    harness.push_key(SDL_SCANCODE_LCTRL, true);
    harness.push(wheel_event(0, -1));
    harness.step(40);
    harness.push_key(SDL_SCANCODE_LCTRL, false);
    harness.step();
    // The cells must really have shrunk, or the next check would only repeat the one made before
    // the zoom. This is the only mouse position sent in the test, so later changes of the hover
    // come from the grid moving.
    ASSERT_LT(panel().cell_size(), PuzzlePanel::default_cell_size * 3);
    harness.keep_screenshot("navigation_hover_after_zoom");
    EXPECT_EQ(panel().controller().cursor(), grid_point(panel().cell_at(pointer)));

    const GridPoint zoomed = panel().controller().cursor();
    harness.push(wheel_event(0, -2));
    harness.step(2);
    // Two checks are needed: the hover has left its old cell, and the new cell is the one now
    // under the pointer.
    EXPECT_NE(panel().controller().cursor(), zoomed);
    EXPECT_EQ(panel().controller().cursor(), grid_point(panel().cell_at(pointer)));

    // The keyboard's cursor stays where the keys put it when the wheel scrolls.
    harness.tap(SDL_SCANCODE_LEFT);
    const GridPoint keyed = panel().controller().cursor();
    // The pointer still rests over the grid, so this scroll brings another cell under it, yet the
    // cursor must not follow.
    harness.push(wheel_event(0, 1));
    harness.step(2);
    EXPECT_EQ(panel().controller().cursor(), keyed);
}

namespace {

SDL_Event finger_event(uint32_t type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    // All fingers share one touch id, so they count as two fingers on one device. SDL gives their
    // positions as fractions from 0 to 1, not in pixels.
    event.tfinger.touchId = 7;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

} // namespace

// A touchpad's pinch, which SDL reports as the fingers of a device that is not the window:
// it zooms around the pointer, at once and by the fingers' ratio.
TEST_F(Navigation, APinchZoomsAroundThePointer) {
    const Rect seen = seen_area(*view);
    // The fingers meet around the middle of their device while the pointer is a third of the way
    // in. A zoom around the fingers instead of the pointer would therefore miss the checks below.
    const Point pointer{seen.x + seen.width / 3, seen.y + seen.height / 3};
    harness.push_motion(pointer.x, pointer.y);
    harness.step();
    const int cell_size = panel().cell_size();
    const double column = panel().column_at(pointer.x);
    const double row = panel().row_at(pointer.y);

    harness.push(finger_event(SDL_FINGERDOWN, 1, 0.45f, 0.5f));
    harness.push(finger_event(SDL_FINGERDOWN, 2, 0.55f, 0.5f));
    harness.step();
    // Apart to twice their distance, in two moves of two frames.
    harness.push(finger_event(SDL_FINGERMOTION, 2, 0.6f, 0.5f));
    harness.step();
    harness.push(finger_event(SDL_FINGERMOTION, 1, 0.4f, 0.5f));
    harness.step();
    harness.keep_screenshot("navigation_pinch");
    // The fingers go from 0.1 apart to 0.15 and then to 0.2, which is a ratio of 2. One pixel is
    // allowed for rounding.
    EXPECT_NEAR(panel().cell_size(), cell_size * 2.0, 1.0);
    EXPECT_EQ(panel().target_cell_size(), panel().cell_size()) << "no animation after a pinch";
    EXPECT_NEAR(panel().column_at(pointer.x), column, 0.1);
    EXPECT_NEAR(panel().row_at(pointer.y), row, 0.1);
    EXPECT_EQ(panel().controller().cursor(), grid_point(panel().cell_at(pointer)));

    // Together again: back to the size it had.
    harness.push(finger_event(SDL_FINGERMOTION, 2, 0.55f, 0.5f));
    harness.push(finger_event(SDL_FINGERMOTION, 1, 0.45f, 0.5f));
    harness.push(finger_event(SDL_FINGERUP, 1, 0.45f, 0.5f));
    harness.push(finger_event(SDL_FINGERUP, 2, 0.55f, 0.5f));
    // Both moves and both lifts are handled in this one frame. The distance falls from 0.2 to 0.1,
    // which halves the size again, and lifting the fingers must not change it.
    harness.step();
    EXPECT_NEAR(panel().cell_size(), cell_size, 1.0);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Finding one's way around a big puzzle through the real program: the keyboard cursor keeps
// itself in view and stops at the edges.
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
    if (area.horizontal_bar_shown()) {
        seen.height -= area.bar_thickness();
    }
    if (area.vertical_bar_shown()) {
        seen.width -= area.bar_thickness();
    }
    return seen;
}

bool inside(Rect inner, Rect outer) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

class Navigation : public testing::Test {
protected:
    void SetUp() override {
        folder = Harness::make_temporary_folder("tavlo-e2e-navigation");
        view = harness.play_puzzle(write_big_puzzle(folder, 60));
        ASSERT_NE(view, nullptr);
        for (int i = 0; i < 4; ++i) {
            harness.tap(SDL_SCANCODE_EQUALS);
        }
        harness.step(60);
        ASSERT_TRUE(view->puzzle_area().vertical_bar_shown()) << "the zoomed grid must not fit";
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    PuzzlePanel& panel() { return view->puzzle_panel(); }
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
    for (int press = 0; press < 60; ++press) {
        harness.tap(SDL_SCANCODE_DOWN);
        ASSERT_TRUE(inside(cursor_cell(), seen_area(*view)))
            << "after " << press + 1 << " Down presses, at row " << panel().controller().cursor().y;
    }
    harness.keep_screenshot("navigation_last_row");
    EXPECT_EQ(panel().controller().cursor(), (GridPoint{0, 59})) << "no wrap to the top";

    for (int press = 0; press < 60; ++press) {
        harness.tap(SDL_SCANCODE_RIGHT);
        ASSERT_TRUE(inside(cursor_cell(), seen_area(*view))) << "after " << press + 1 << " Right";
    }
    EXPECT_EQ(panel().controller().cursor(), (GridPoint{59, 59}));

    // At the first cell the view is back at its start, showing the clue strips in full.
    for (int press = 0; press < 60; ++press) {
        harness.tap(SDL_SCANCODE_UP);
        harness.tap(SDL_SCANCODE_LEFT);
    }
    harness.keep_screenshot("navigation_first_cell");
    EXPECT_EQ(panel().controller().cursor(), (GridPoint{0, 0}));
    const Rect seen = seen_area(*view);
    EXPECT_TRUE(inside(cursor_cell(), seen));
    EXPECT_EQ(panel().x, seen.x);
    EXPECT_EQ(panel().y, seen.y);
}

namespace {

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
    const Point pointer{seen.x + seen.width / 2, seen.y + seen.height / 2};
    harness.push_motion(pointer.x, pointer.y);
    harness.step();
    const int cell_size = panel().cell_size();
    struct Case {
        const char* name;
        bool shift;
        int wheel_x;
        int wheel_y;
        int moves_x; // -1: the grid moves left, 0: stays, 1: moves right
        int moves_y;
    };
    const Case cases[] = {
        {"wheel down", false, 0, -2, 0, -1},          {"wheel up", false, 0, 1, 0, 1},
        {"Shift+wheel down", true, 0, -2, -1, 0},     {"Shift+wheel up", true, 0, 1, 1, 0},
        {"a swipe to the right", false, 2, 0, -1, 0}, {"a swipe to the left", false, -1, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Point before{panel().grid_left(), panel().grid_top()};
        if (c.shift) {
            harness.push_key(SDL_SCANCODE_LSHIFT, true);
        }
        harness.push(wheel_event(c.wheel_x, c.wheel_y));
        harness.step(2);
        if (c.shift) {
            harness.push_key(SDL_SCANCODE_LSHIFT, false);
            harness.step();
        }
        const Point after{panel().grid_left(), panel().grid_top()};
        EXPECT_EQ((after.x > before.x) - (after.x < before.x), c.moves_x);
        EXPECT_EQ((after.y > before.y) - (after.y < before.y), c.moves_y);
        EXPECT_EQ(panel().cell_size(), cell_size);
        EXPECT_EQ(panel().target_cell_size(), cell_size);
    }

    const double column = panel().column_at(pointer.x);
    const double row = panel().row_at(pointer.y);
    harness.push_key(SDL_SCANCODE_LCTRL, true);
    harness.push(wheel_event(0, 1));
    harness.step(40);
    harness.push_key(SDL_SCANCODE_LCTRL, false);
    harness.step();
    harness.keep_screenshot("navigation_ctrl_wheel");
    EXPECT_GT(panel().cell_size(), cell_size);
    EXPECT_NEAR(panel().column_at(pointer.x), column, 0.1);
    EXPECT_NEAR(panel().row_at(pointer.y), row, 0.1);
}

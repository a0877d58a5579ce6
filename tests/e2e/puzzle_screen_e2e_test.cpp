// SPDX-License-Identifier: GPL-3.0-or-later
// What a player sees on the puzzle screen at 800 x 600: whole puzzles with their clues,
// contradictions in red, the cursor band and the stroke counter, through the real renderer.
#include "harness.hpp"
#include "model/puzzle.hpp"
#include "play/play_assists.hpp"
#include "ui/image_button.hpp"
#include "ui/notice.hpp"
#include "ui/puzzle_panel.hpp"
#include "ui/scrolling_panel.hpp"
#include "ui/side_bar.hpp"
#include "views/puzzle_view.hpp"
#include "views/view_manager.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {

// Plays the program through the harness and judges the puzzle screen in two ways: by the state its
// panels report and by counting pixels of a given colour in a rectangle. The tests take a
// PuzzleView from the harness, send it input, and let frames pass with step before they assert,
// because queued events and layout changes take effect only as frames run. The view's PuzzlePanel
// supplies the grid's origin and cell size, from which pointer positions and pixel areas are
// worked out, so these follow whatever size the fit has chosen.
const fs::path puzzles = fs::path(TAVLO_SOURCE_DIR) / "data" / "puzzles";

// Scrolling or zooming shows up as this rectangle sticking out of the scrolling area's own. The
// child is used unchecked, so the area must already hold its content.
Rect content_rect(const PuzzleView& view) {
    const UIPanel& content = *view.puzzle_area().child();
    return {content.x, content.y, content.width, content.height};
}

// Touching edges count as inside: in an outer rectangle from 0 to 100, an inner one at 10 with
// width 90 passes and one with width 91 does not.
bool inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// The predicate is a plain function pointer, so a lambda passed here must capture nothing.
int count_pixels(Harness& harness, Rect area, bool (*wanted)(const Color&)) {
    return harness.pixels_where(area, wanted);
}

// Escape opens the in-game menu; the toggle with this caption is clicked; Return closes it.
void toggle_in_menu(Harness& harness, const std::string& caption) {
    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.step(20);
    harness.click_menu("Assists...");
    harness.step(2);
    // The caption is the one shown before the click, state included: "Check: Off" switches the
    // check on.
    harness.click_menu(caption);
    harness.step(2);
    // The assists are a page within the menu, so two clicks are needed before keys reach the
    // puzzle again.
    harness.click_menu("Back");
    harness.step(2);
    harness.click_menu("Return");
    harness.step(3);
}

// Low green and blue are required as well, since white also has a high red value. A pale blend
// such as (255, 128, 128) is not counted.
bool is_red(const Color& c) {
    return c.r > 180 && c.g < 60 && c.b < 60;
}

TEST(PuzzleScreen, PuzzlesOpenWholeAndCentredWithoutScrollbars) {
    const struct {
        const char* file;
        bool fits;
    } cases[] = {
        {"starter/heart.non", true},
        {"classic/rabbit.non", true},
        {"colour/cherries.non", true},
        // Fit shows a large puzzle whole too, in cells too small for numbers.
        {"colour/clownfish.non", true},
        {"large/whale.non", true},
    };
    for (const auto& c : cases) {
        // A new program for each file, so no case starts on top of the previous puzzle's view.
        Harness harness;
        PuzzleView* view = harness.play_puzzle(puzzles / c.file);
        ASSERT_NE(view, nullptr) << c.file;
        const Rect area = view->puzzle_area().rect();
        const Rect content = content_rect(*view);
        harness.keep_screenshot(std::string("open_") + fs::path(c.file).stem().string());
        EXPECT_EQ(inside(content, area), c.fits) << c.file;
        EXPECT_EQ(view->puzzle_area().horizontal_bar_shown(), !c.fits) << c.file;
        if (c.fits) {
            // Compares the left margin with the right one. One pixel of difference is allowed for
            // an odd remainder: content 401 wide in an area of 600 leaves 199, split into 99 and
            // 100.
            EXPECT_LE(
                std::abs((content.x - area.x) - (area.x + area.width - content.x - content.width)),
                1)
                << c.file << " is centred";
        }
        // The fit has an upper limit too: a small puzzle with room to spare must not get cells
        // above it.
        EXPECT_LE(view->puzzle_panel().cell_size(), PuzzlePanel::largest_fit_cell_size);
    }
}

TEST(PuzzleScreen, ResizingTheWindowFitsThePuzzleAgain) {
    Harness harness;
    PuzzleView* view = harness.play_puzzle(puzzles / "large" / "whale.non");
    ASSERT_NE(view, nullptr);
    const int small_cells = view->puzzle_panel().cell_size();
    // Doubles both sides of the window, so there is more room whichever side limited the first
    // fit.
    harness.push_resize(1600, 1200);
    harness.step(3);
    harness.keep_screenshot("whale_1600x1200");
    EXPECT_GT(view->puzzle_panel().cell_size(), small_cells);
    EXPECT_TRUE(inside(content_rect(*view), view->puzzle_area().rect()));
    EXPECT_FALSE(view->puzzle_area().horizontal_bar_shown());
}

TEST(PuzzleScreen, PinnedClueBarsKeepTheCluesOfAScrolledGridOnScreen) {
    Harness harness;
    PuzzleView* view = harness.play_puzzle(puzzles / "large" / "whale.non");
    ASSERT_NE(view, nullptr);
    const Rect area = view->puzzle_area().rect();
    // Zoom in, then drag the grid far to the left with the middle button.
    view->puzzle_panel().zoom_by(3);
    harness.step(20);
    // The drag runs at half height from 40 pixels inside the right edge to 20 inside the left one:
    // in an area 600 wide the pointer travels 540 pixels.
    const int row_y = area.y + area.height / 2;
    harness.push_motion(area.x + area.width - 40, row_y);
    // A frame after each event lets the press, the movement and the release be handled one after
    // the other.
    harness.step();
    harness.push_mouse_button(area.x + area.width - 40, row_y, true, SDL_BUTTON_MIDDLE);
    harness.step();
    harness.push_motion(area.x + 20, row_y);
    harness.step();
    harness.push_mouse_button(area.x + 20, row_y, false, SDL_BUTTON_MIDDLE);
    harness.step(2);
    harness.keep_screenshot("whale_scrolled");
    const PuzzlePanel& panel = view->puzzle_panel();
    ASSERT_LT(panel.grid_left(), area.x) << "the grid scrolled beneath the left edge";
    // Dark clue digits in the left band of the area, where grid cells lie beneath.
    const auto dark = [](const Color& c) { return c.r < 90 && c.g < 90 && c.b < 90; };
    // The test fills no cell, so dark pixels in this band cannot come from filled squares.
    EXPECT_GT(count_pixels(harness, {area.x, area.y + 100, 100, 400}, dark), 20);
}

TEST(PuzzleScreen, AContradictedLineShowsItsCluesInRed) {
    Harness harness;
    PuzzleView* view = harness.play_puzzle(puzzles / "starter" / "heart.non");
    ASSERT_NE(view, nullptr);
    PuzzlePanel& panel = view->puzzle_panel();
    // The strip beside row 0, one cell and its grid line high. It starts 80 pixels left of the
    // grid and is 78 wide, so it stops short of the cells themselves.
    const Rect clue_area{panel.grid_left() - 80, panel.grid_top(), 78, panel.cell_size() + 1};
    // Without this zero at the start, red found after the filling would prove nothing.
    EXPECT_EQ(count_pixels(harness, clue_area, is_red), 0);
    // Row 0 of the heart reads 2 2: filling its first five cells contradicts it.
    harness.fill_with_keyboard(panel, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
    harness.step(2);
    harness.keep_screenshot("heart_contradiction");
    EXPECT_GT(count_pixels(harness, clue_area, is_red), 10);

    toggle_in_menu(harness, "Conflicts: On");
    EXPECT_FALSE(panel.show_conflicts());
    // The five cells are still filled and still contradict the clue; only the display of it is
    // off.
    EXPECT_EQ(count_pixels(harness, clue_area, is_red), 0);
}

} // namespace

namespace {

Rect cell_rect(const PuzzlePanel& panel, int column, int row) {
    return panel.cell_rect(column, row);
}

TEST(PuzzleScreen, AssistsAreSwitchedInTheMenuAndKeptForTheNextPuzzle) {
    Harness harness;
    PuzzleView* view = harness.play_puzzle(puzzles / "starter" / "heart.non");
    ASSERT_NE(view, nullptr);
    // The captions clicked in this test rely on these defaults: a toggle that started as "Check:
    // On" would not be found under "Check: Off".
    const PlayAssists defaults;
    EXPECT_TRUE(defaults.show_contradictions);
    EXPECT_FALSE(defaults.auto_cross);
    EXPECT_FALSE(defaults.check);

    toggle_in_menu(harness, "Check: Off");
    toggle_in_menu(harness, "Auto-cross: Off");
    // This second visit to the menu changes nothing; it only takes the picture with both toggles
    // switched.
    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.step(20);
    harness.click_menu("Assists...");
    harness.step(2);
    harness.keep_screenshot("menu_assists");
    harness.click_menu("Back");
    harness.step(2);
    harness.click_menu("Return");
    harness.step(3);
    // Asking for the top view again also proves that the menu has closed and the puzzle is in
    // front.
    view = harness.top<PuzzleView>();
    ASSERT_NE(view, nullptr);
    PuzzlePanel& panel = view->puzzle_panel();

    // Row 0 of the heart is .##.##. : (0, 0) is empty in the solution.
    harness.fill_with_keyboard(panel, {{0, 0}, {1, 0}});
    harness.step(10);
    harness.keep_screenshot("heart_check");
    EXPECT_GT(count_pixels(harness, cell_rect(panel, 0, 0), is_red), 8) << "marked as a mistake";
    // Column 1 belongs to the solution, so a correct cell must stay free of the mark.
    EXPECT_EQ(count_pixels(harness, cell_rect(panel, 1, 0), is_red), 0);

    // Row 5 is a single 1 at column 3: filling it crosses the rest of the row.
    harness.fill_with_keyboard(panel, {{3, 5}});
    harness.step(3);
    // All columns of the seven except 3, the filled one.
    for (int column : {0, 1, 2, 4, 5, 6}) {
        EXPECT_EQ(view->puzzle().grid.at(column, 5).state, CellState::BLANK) << column;
    }

    // The next puzzle of this run starts with the same choices.
    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.step(20);
    // The progress is saved without a question.
    harness.click_menu("Quit Puzzle");
    harness.step(20);
    PuzzleView* next = harness.play_puzzle(puzzles / "starter" / "cat.non");
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->puzzle_panel().show_mistakes());
    EXPECT_TRUE(next->puzzle_panel().controller().auto_cross());
    // The fallback is false, so a setting that was never stored fails here as well.
    EXPECT_TRUE(harness.game().view_manager().settings().get_bool("check_mistakes", false))
        << "remembered in the settings";
}

} // namespace

namespace {

TEST(PuzzleScreen, TinyCellsHideTheCluesAndShowThoseOfTheCursorInAReadout) {
    Harness harness;
    PuzzleView* view = harness.play_puzzle(puzzles / "large" / "whale.non");
    ASSERT_NE(view, nullptr);
    PuzzlePanel& panel = view->puzzle_panel();
    panel.zoom_by(-3);
    harness.step(20);
    // Guards the premise: with readable cells the readout would not be what is tested.
    ASSERT_LT(panel.cell_size(), PuzzlePanel::smallest_readable_cell_size);
    const Rect area = view->puzzle_area().rect();
    EXPECT_FALSE(view->puzzle_area().horizontal_bar_shown()) << "the grid alone fits";
    // Hovering a cell shows its row and column clues in the readout next to the grid.
    harness.push_motion(panel.grid_left() + 10 * (panel.cell_size() + 1) + 2,
                        panel.grid_top() + 20 * (panel.cell_size() + 1) + 2);
    // The pointer is now in column 10, row 20. Cells repeat every cell size plus one pixel: with
    // cells of 5, column 10 starts 60 pixels from the grid's left, and the extra 2 put the pointer
    // within it.
    harness.step(2);
    harness.keep_screenshot("whale_readout");
    const auto readout = [](const Color& c) { return c == Color{255, 255, 230}; };
    const auto dark = [](const Color& c) { return c.r < 90 && c.g < 90 && c.b < 90; };
    // The strip from the area's top down to the first grid row, so no grid cell adds to either
    // count.
    const Rect above{area.x, area.y, area.width, panel.grid_top() - area.y};
    EXPECT_GT(count_pixels(harness, above, readout), 2000);
    EXPECT_GT(count_pixels(harness, above, dark), 200) << "the clue numbers";
}

TEST(PuzzleScreen, TheStrokeCounterFollowsThePointerWhileDragging) {
    Harness harness;
    PuzzleView* view = harness.play_puzzle(puzzles / "classic" / "rabbit.non");
    ASSERT_NE(view, nullptr);
    PuzzlePanel& panel = view->puzzle_panel();
    const int pitch = panel.cell_size() + 1;
    // Half a pitch in from the left of column 2 and 2 pixels below the top of row 3. With cells of
    // 19 the pitch is 20, which gives offsets of 50 and 62.
    const Point start{panel.grid_left() + 2 * pitch + pitch / 2, panel.grid_top() + 3 * pitch + 2};
    harness.push_motion(start.x, start.y);
    harness.step();
    harness.push_mouse_button(start.x, start.y, true);
    harness.step();
    // Four moves of one cell each lead from column 2 to column 6. With the starting cell the
    // stroke covers five, hence the "5" below.
    for (int i = 1; i <= 4; ++i) {
        harness.push_motion(start.x + i * pitch, start.y);
        harness.step();
    }
    EXPECT_EQ(panel.controller().stroke_measure(), "5");
    harness.keep_screenshot("rabbit_stroke_counter");
    const Point pointer{start.x + 4 * pitch, start.y};
    const auto dark = [](const Color& c) { return c.r < 90 && c.g < 90 && c.b < 90; };
    // The counter is looked for to the lower right of the pointer, in a box that moves with it.
    EXPECT_GT(count_pixels(harness, {pointer.x + 14, pointer.y + 16, 24, 24}, dark), 8);
    harness.push_mouse_button(pointer.x, pointer.y, false);
    harness.step(2);
    EXPECT_EQ(panel.controller().stroke_measure(), "");
}

TEST(PuzzleScreen, TheHintMarksOneLineWithItsCellsUntilPressedAgain) {
    Harness harness;
    PuzzleView* view = harness.play_puzzle(puzzles / "starter" / "heart.non");
    ASSERT_NE(view, nullptr);
    PuzzlePanel& panel = view->puzzle_panel();
    panel.controller().toggle_hints();
    harness.step(2);
    // The hinted line may be a row or a column, so the two counts are added.
    EXPECT_EQ(panel.controller().hinted_rows().size() + panel.controller().hinted_columns().size(),
              1u)
        << "one line, not all seven columns";
    harness.keep_screenshot("heart_hint_cells");
    EXPECT_FALSE(panel.controller().hint_cells().empty());
    panel.controller().toggle_hints();
    harness.step(2);
    EXPECT_TRUE(panel.controller().hint_cells().empty());
    EXPECT_FALSE(view->hint_caption().is_shown());
}

} // namespace

namespace {

TEST(PuzzleScreen, FitReturnsToTheWholePuzzleAndASizeChangeFitsAgain) {
    Harness harness;
    harness.click_menu("Create");
    harness.step(30);
    PuzzleView* editor = harness.top<PuzzleView>();
    ASSERT_NE(editor, nullptr);
    PuzzlePanel& panel = editor->puzzle_panel();
    const int fitted = panel.cell_size();
    panel.zoom_by(3);
    harness.step(30);
    ASSERT_GT(panel.cell_size(), fitted);
    harness.tap(SDL_SCANCODE_F);
    harness.step(2);
    EXPECT_EQ(panel.cell_size(), fitted) << "F fits again";

    // Zooms away from the fit again; otherwise the size would already be right before the button
    // is clicked.
    panel.zoom_by(2);
    harness.step(30);
    // The button is picked by its index, so adding or moving buttons before it makes this click
    // land on another one.
    const Rect fit_button = editor->info_panel().button(12)->rect();
    harness.click(fit_button.x + fit_button.width / 2, fit_button.y + fit_button.height / 2);
    harness.step(2);
    EXPECT_EQ(panel.cell_size(), fitted) << "so does the side bar's button";

    // The properties form changes the size: the new grid is fitted and centred.
    editor->puzzle().resize(25, 20);
    // The model was resized directly, and the panel needs frames to lay itself out for the new
    // size.
    harness.step(3);
    harness.keep_screenshot("editor_25x20");
    const Rect area = editor->puzzle_area().rect();
    EXPECT_TRUE(inside(content_rect(*editor), area));
    EXPECT_FALSE(editor->puzzle_area().horizontal_bar_shown());
    EXPECT_FALSE(editor->puzzle_area().vertical_bar_shown());
}

} // namespace

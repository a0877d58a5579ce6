// SPDX-License-Identifier: GPL-3.0-or-later
// Playing with colours: the left button paints a cell of another colour over in one stroke,
// a double click on a swatch opens the colour window on that swatch, and the numbers of a
// contradicted line stay readable on the cursor's band.
#include "harness.hpp"
#include "model/color_palette.hpp"
#include "ui/palette_panel.hpp"
#include "ui/puzzle_panel.hpp"
#include "ui/side_bar.hpp"
#include "ui/text_box.hpp"
#include "views/colors_view.hpp"
#include "views/puzzle_view.hpp"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

void double_click(Harness& harness, Point at) {
    harness.click(at.x, at.y);
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = SDL_PRESSED;
    event.button.clicks = 2;
    event.button.x = at.x;
    event.button.y = at.y;
    harness.push(event);
    harness.step();
    event.type = SDL_MOUSEBUTTONUP;
    event.button.state = SDL_RELEASED;
    harness.push(event);
    harness.step(2);
}

Point centre_of(Rect rect) {
    return {rect.x + rect.width / 2, rect.y + rect.height / 2};
}

// A mouse stroke along a row of cells, a frame for each.
void drag_along(Harness& harness, PuzzlePanel& panel, int row, int from, int to) {
    const Point start = centre_of(panel.cell_rect(from, row));
    harness.push_motion(start.x, start.y);
    harness.step();
    harness.push_mouse_button(start.x, start.y, true);
    harness.step();
    for (int column = from + 1; column <= to; ++column) {
        const Point at = centre_of(panel.cell_rect(column, row));
        harness.push_motion(at.x, at.y);
        harness.step();
    }
    const Point end = centre_of(panel.cell_rect(to, row));
    harness.push_mouse_button(end.x, end.y, false);
    harness.step(3);
}

PuzzleView* open_editor(Harness& harness) {
    harness.click_menu("Create");
    PuzzleView* editor = harness.top<PuzzleView>();
    if (editor != nullptr) {
        harness.step(60);
    }
    return editor;
}

} // namespace

TEST(ColourPlay, TheLeftButtonPaintsOtherColoursOverInOneStroke) {
    Harness harness;
    PuzzleView* editor = open_editor(harness);
    ASSERT_NE(editor, nullptr);
    PuzzlePanel& panel = editor->puzzle_panel();
    const PalettePanel& palette = editor->info_panel().palette_panel();
    ASSERT_GE(palette.swatches().size(), 2u);
    const Color first = palette.swatches()[0];
    const Color second = palette.swatches()[1];

    // Three cells in the first colour and a blank one after them.
    harness.fill_with_keyboard(panel, {{0, 0}, {1, 0}, {2, 0}});
    harness.move_cursor_to(panel, 4, 0);
    harness.tap(SDL_SCANCODE_BACKSPACE);
    harness.step(3);

    // The second colour, then one stroke from the first cell to the sixth.
    harness.tap(SDL_SCANCODE_2);
    ASSERT_EQ(panel.controller().draw_color(), second);
    drag_along(harness, panel, 0, 0, 5);
    const PuzzleGrid& grid = editor->puzzle().grid;
    for (int column : {0, 1, 2, 3, 5}) {
        EXPECT_TRUE(grid.at(column, 0).is_filled()) << column;
        EXPECT_EQ(grid.at(column, 0).color, second) << column;
    }
    EXPECT_TRUE(grid.at(4, 0).is_blank()) << "a blank cell is no colour to paint over";
    // One stroke is one undo step: back to the first colour.
    harness.ctrl_tap(SDL_SCANCODE_Z);
    harness.step(2);
    EXPECT_EQ(grid.at(1, 0).color, first);
    EXPECT_TRUE(grid.at(3, 0).is_unknown());

    // A click with the cell's own colour still clears it; the right button clears either.
    harness.ctrl_tap(SDL_SCANCODE_Y);
    harness.step(2);
    drag_along(harness, panel, 0, 0, 0);
    EXPECT_TRUE(grid.at(0, 0).is_unknown());
    harness.tap(SDL_SCANCODE_1);
    const Point second_cell = centre_of(panel.cell_rect(1, 0));
    harness.click(second_cell.x, second_cell.y, SDL_BUTTON_RIGHT);
    harness.step(2);
    EXPECT_TRUE(grid.at(1, 0).is_unknown());
}

TEST(ColourPlay, ADoubleClickOpensTheColourWindowOnThatSwatch) {
    Harness harness;
    PuzzleView* editor = open_editor(harness);
    ASSERT_NE(editor, nullptr);
    const PalettePanel& palette = editor->info_panel().palette_panel();
    ASSERT_GE(palette.swatches().size(), 3u);
    const std::size_t third = 2;
    double_click(harness, centre_of(palette.swatch_rect(third)));
    ColorsView* colours = harness.top<ColorsView>();
    ASSERT_NE(colours, nullptr);
    EXPECT_EQ(colours->colours().selected_index(), third);
    const PaletteEntry* entry = editor->puzzle().palette.find_color(palette.swatches()[third]);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(colours->name_field().text(), entry->name);
}

TEST(ColourPlay, ContradictedCluesOnTheBandStandFramedOnWhite) {
    Harness harness;
    PuzzleView* player = harness.play_puzzle(std::filesystem::path(TAVLO_SOURCE_DIR) / "data" /
                                             "puzzles" / "starter" / "heart.non");
    ASSERT_NE(player, nullptr);
    PuzzlePanel& panel = player->puzzle_panel();
    // Row 5 holds a single 1: two runs contradict it, and the cursor stays on the row.
    harness.fill_with_keyboard(panel, {{0, 5}, {2, 5}});
    harness.step(5);
    ASSERT_TRUE(panel.controller().line_in_conflict(LineOrientation::ROW, 5));
    harness.keep_screenshot("conflict_on_band");

    const Rect cell = panel.cell_rect(0, 5);
    const Rect clues{panel.x, cell.y, cell.x - panel.x, cell.height};
    const auto red = [](const Color& c) { return c.r > 180 && c.g < 60 && c.b < 60; };
    const auto white = [](const Color& c) { return c.r == 255 && c.g == 255 && c.b == 255; };
    // A frame is far more red than a digit alone, and its inside is white, not the band.
    EXPECT_GT(harness.pixels_where(clues, red), 2 * (cell.height + 8));
    EXPECT_GT(harness.pixels_where(clues, white), cell.height * 4);
}

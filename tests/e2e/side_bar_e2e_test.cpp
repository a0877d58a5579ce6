// SPDX-License-Identifier: GPL-3.0-or-later
// The puzzle screen's side bar as a player meets it: long titles, small windows, the palette
// keys and hiding the bar to give the grid the whole window.
#include "harness.hpp"
#include "ui/chevron_button.hpp"
#include "ui/scrolling_panel.hpp"
#include "ui/side_bar.hpp"
#include "views/puzzle_view.hpp"
#include "views/view_manager.hpp"

#include <SDL.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {

const Color side_bar_blue{123, 175, 212};

// A seven-colour puzzle whose title is far longer than the bar is wide.
void write_long_title_puzzle(const fs::path& file) {
    std::ofstream out(file);
    out << "title \"The Extraordinarily Long Title of a Puzzle Downloaded From a Site "
           "Somewhere Far Away\"\n"
           "by \"Somebody With A Long Name\"\nwidth 7\nheight 2\n"
           "color black 000000 X\ncolor red D7262E r\ncolor blue 1F5FBF b\n"
           "color brown 8B5A2B n\ncolor green 2E9E3E g\ncolor yellow F4C20D y\n"
           "color pink F4A0C0 p\n"
           "rows\n1, red: 1, blue: 1, brown: 1, green: 1, yellow: 1, pink: 1\n"
           "1, red: 1, blue: 1, brown: 1, green: 1, yellow: 1, pink: 1\n"
           "columns\n2\nred: 2\nblue: 2\nbrown: 2\ngreen: 2\nyellow: 2\npink: 2\n";
}

class SideBarScreen : public ::testing::Test {
protected:
    SideBarScreen() { write_long_title_puzzle(puzzle_file); }
    ~SideBarScreen() override {
        std::error_code ignored;
        fs::remove(puzzle_file, ignored);
    }

    PuzzleView* open_puzzle(Harness& harness) {
        harness.step(2);
        harness.game().view_manager().set_action(ViewManager::OPEN_PUZZLE, puzzle_file.string());
        harness.step(40);
        return harness.top<PuzzleView>();
    }

    fs::path puzzle_file = Harness::make_temporary_folder("tavlo-side-bar") / "long.non";
};

} // namespace

TEST_F(SideBarScreen, ALongTitleWrapsAndTheBarNeitherScrollsNorHidesItsButtons) {
    Harness harness;
    harness.push_resize(640, 480);
    PuzzleView* view = open_puzzle(harness);
    ASSERT_NE(view, nullptr);
    harness.step(5);
    harness.keep_screenshot("side_bar_long_title_640x480");

    const ScrollingPanel& bar = view->side_bar();
    EXPECT_EQ(bar.width, 256);
    EXPECT_FALSE(bar.horizontal_bar_shown());
    EXPECT_FALSE(bar.vertical_bar_shown());
    const SideBar& info = view->info_panel();
    EXPECT_LE(info.width, 256);
    // The last button of the block is on screen, and all seven swatches are inside the bar.
    const auto& last_button = info.button(7);
    ASSERT_NE(last_button, nullptr);
    EXPECT_LE(last_button->y + last_button->height, 480);
    const PalettePanel& palette = info.palette_panel();
    ASSERT_EQ(palette.swatches().size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        const Rect swatch = palette.swatch_rect(i);
        EXPECT_GE(swatch.x, 0);
        EXPECT_LE(swatch.x + swatch.width, 256);
    }
    // Nothing of the grid's area is painted over by the bar: the column right of it is not
    // the bar's blue.
    EXPECT_NE(harness.pixel(260, 470), side_bar_blue);
}

TEST_F(SideBarScreen, TheEditorsTallerBarFitsTheSmallestWindowWithALongTitle) {
    Harness harness;
    harness.push_resize(640, 480);
    harness.step(2);
    harness.game().view_manager().set_action(ViewManager::CREATE);
    harness.step(5);
    PuzzleView* editor = harness.top<PuzzleView>();
    ASSERT_NE(editor, nullptr);
    editor->puzzle().properties["title"] =
        "A Title Long Enough to Need Three Lines in the Bar, at Least";
    editor->refresh_title();
    harness.step(40);
    harness.keep_screenshot("side_bar_editor_long_title_640x480");
    const SideBar& info = editor->info_panel();
    EXPECT_FALSE(editor->side_bar().horizontal_bar_shown());
    const auto& last_button = info.button(11);
    ASSERT_NE(last_button, nullptr);
    // The title is set smaller and the thumbnail shrinks, so that no scrolling is needed.
    EXPECT_FALSE(editor->side_bar().vertical_bar_shown());
    EXPECT_LE(last_button->y + last_button->height, 480);
    EXPECT_NE(info.title_font_shown(), nullptr);
}

TEST_F(SideBarScreen, TheWindowKeepsAMinimumSize) {
    Harness harness;
    harness.push_resize(200, 200);
    harness.step(2);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(harness.window(), &width, &height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    EXPECT_EQ(harness.game().view_manager().width(), 640);
    EXPECT_EQ(harness.game().view_manager().height(), 480);
}

TEST_F(SideBarScreen, DigitKeysPickColoursAndTheSelectionIsRinged) {
    Harness harness;
    PuzzleView* view = open_puzzle(harness);
    ASSERT_NE(view, nullptr);
    const PalettePanel& palette = view->info_panel().palette_panel();
    harness.tap(SDL_SCANCODE_4);
    harness.step(2);
    EXPECT_EQ(palette.selected_index(), 3u);
    harness.keep_screenshot("side_bar_fourth_colour_selected");
    // Black just outside the enlarged swatch, white inside that ring.
    const Rect swatch = palette.swatch_rect(3);
    EXPECT_EQ(harness.pixel(swatch.x - 6, swatch.y + 16), (Color{0, 0, 0}));
    EXPECT_EQ(harness.pixel(swatch.x - 4, swatch.y + 16), (Color{255, 255, 255}));
    // The unselected neighbour keeps its plain outline and its colour right inside it.
    const Rect neighbour = palette.swatch_rect(4);
    EXPECT_EQ(harness.pixel(neighbour.x + 2, neighbour.y + 2), palette.swatches()[4]);
}

TEST_F(SideBarScreen, TabHidesTheBarForTheGridAndTheChoiceIsRemembered) {
    const fs::path folder = Harness::make_temporary_folder("tavlo-side-bar-user");
    {
        Harness harness(folder);
        PuzzleView* view = open_puzzle(harness);
        ASSERT_NE(view, nullptr);
        const int grid_width_with_bar = view->puzzle_area().width;
        harness.tap(SDL_SCANCODE_TAB);
        harness.step(40);
        EXPECT_TRUE(view->side_bar_hidden());
        EXPECT_EQ(view->side_bar().width, 0);
        EXPECT_EQ(view->puzzle_area().x, 0);
        EXPECT_EQ(view->puzzle_area().width, grid_width_with_bar + 256);
        harness.keep_screenshot("side_bar_hidden");
        // The button in the corner brings it back; Tab hides it again.
        const ChevronButton& show = view->show_side_bar_button();
        harness.click(show.x + show.width / 2, show.y + show.height / 2);
        harness.step(40);
        EXPECT_FALSE(view->side_bar_hidden());
        EXPECT_EQ(view->side_bar().width, 256);
        const ChevronButton& hide = view->hide_side_bar_button();
        harness.push_motion(hide.x + 2, hide.y + 2);
        harness.step(2);
        harness.keep_screenshot("side_bar_hide_button_hovered");
        harness.tap(SDL_SCANCODE_TAB);
        harness.step(40);
        EXPECT_TRUE(view->side_bar_hidden());
    }
    {
        Harness harness(folder);
        PuzzleView* view = open_puzzle(harness);
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->side_bar_hidden());
        EXPECT_EQ(view->side_bar().width, 0);
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The colour-blind aid: with "Colour symbols" on, every cell of each colour of a four-colour
// puzzle carries its symbol in black or white, and with it off the cells are plain; the
// colours window warns of colours that look alike with a colour-vision deficiency.
#include "formats/puzzle_format.hpp"
#include "harness.hpp"
#include "model/color_palette.hpp"
#include "model/color_symbols.hpp"
#include "model/color_vision.hpp"
#include "model/puzzle.hpp"
#include "play/play_assists.hpp"
#include "ui/button.hpp"
#include "ui/palette_panel.hpp"
#include "ui/puzzle_panel.hpp"
#include "ui/side_bar.hpp"
#include "views/colors_view.hpp"
#include "views/puzzle_view.hpp"
#include "views/view_manager.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int side = 20;
const Color red{220, 30, 30};
const Color green{40, 170, 60};
const Color blue{40, 60, 200};
const Color yellow{250, 220, 40};
const Color four_colours[] = {red, green, blue, yellow};

// Four bands of two rows, one per colour, each with a gap every fifth cell.
std::optional<Color> colour_in_picture(int column, int row) {
    if (row >= 8 || column % 5 == 4) {
        return std::nullopt;
    }
    return four_colours[row / 2];
}

fs::path write_four_colour_puzzle(const fs::path& folder) {
    ColorPalette palette;
    palette.set_color(colors::white, background_name, '.');
    palette.set_color(red, "red", 'r');
    palette.set_color(green, "green", 'g');
    palette.set_color(blue, "blue", 'b');
    palette.set_color(yellow, "yellow", 'y');
    Puzzle puzzle(palette);
    puzzle.resize(side, side);
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            if (const auto colour = colour_in_picture(column, row)) {
                puzzle.set_filled(column, row, *colour);
            }
        }
    }
    // One cell that play leaves open, so that the puzzle is not solved.
    puzzle.set_filled(10, 15, red);
    puzzle.update_lines(true);
    puzzle.clear_cells();
    const fs::path path = folder / "four_colours.non";
    std::ofstream out(path);
    write_puzzle(out, puzzle, PuzzleFormat::NON);
    return path;
}

void set_symbols(Harness& harness, bool on) {
    PlayAssists assists = harness.game().view_manager().play_assists();
    assists.color_symbols = on;
    harness.game().view_manager().set_play_assists(assists);
    harness.step(3);
}

bool is_ink(const Color& pixel, const Color& ink) {
    return std::abs(pixel.r - ink.r) < 10 && std::abs(pixel.g - ink.g) < 10 &&
           std::abs(pixel.b - ink.b) < 10;
}

// For each colour, the fewest ink pixels found in one of its cells.
std::vector<int> fewest_ink_pixels(Harness& harness, PuzzlePanel& panel) {
    std::vector<int> fewest(4, 1 << 30);
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            const auto colour = colour_in_picture(column, row);
            if (!colour) {
                continue;
            }
            const std::size_t k =
                std::find(std::begin(four_colours), std::end(four_colours), *colour) -
                std::begin(four_colours);
            const Color ink = symbol_ink(*colour);
            const int count = harness.pixels_where(panel.cell_rect(column, row),
                                                   [&](const Color& c) { return is_ink(c, ink); });
            fewest[k] = std::min(fewest[k], count);
        }
    }
    return fewest;
}

} // namespace

TEST(ColorSymbols, SymbolsVisibleOnAFourColourPuzzle) {
    Harness harness;
    const fs::path file = write_four_colour_puzzle(harness.user_root());
    PuzzleView* view = harness.play_puzzle(file);
    ASSERT_NE(view, nullptr);
    PuzzlePanel& panel = view->puzzle_panel();
    set_symbols(harness, true);
    harness.keep_screenshot("color_symbols_clues");
    set_symbols(harness, false);
    const std::vector<Color>& swatches = view->info_panel().palette_panel().swatches();
    for (const Color& colour : four_colours) {
        const auto place = std::find(swatches.begin(), swatches.end(), colour);
        ASSERT_NE(place, swatches.end());
        const auto key = static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (place - swatches.begin()));
        harness.tap(key);
        std::vector<Point> cells;
        for (int row = 0; row < side; ++row) {
            for (int column = 0; column < side; ++column) {
                if (colour_in_picture(column, row) == colour) {
                    cells.push_back({column, row});
                }
            }
        }
        harness.fill_with_keyboard(panel, cells);
    }
    // The cursor's band away from the cells looked at, and the animations settled.
    harness.move_cursor_to(panel, 19, 19);
    harness.step(30);
    ASSERT_GE(panel.cell_rect(0, 0).width, 12) << "cells too small for symbols at 800x600";

    for (int count : fewest_ink_pixels(harness, panel)) {
        EXPECT_EQ(count, 0) << "symbols drawn while the aid is off";
    }
    set_symbols(harness, true);
    harness.step(5);
    harness.keep_screenshot("color_symbols_on");
    const std::vector<int> with_symbols = fewest_ink_pixels(harness, panel);
    for (std::size_t k = 0; k < with_symbols.size(); ++k) {
        EXPECT_GE(with_symbols[k], 5) << "colour " << k << " has cells without its symbol";
    }
    set_symbols(harness, false);
    harness.step(5);
    for (int count : fewest_ink_pixels(harness, panel)) {
        EXPECT_EQ(count, 0) << "symbols left in the cached tiles after the aid went off";
    }
}

// The editor's colours window names a pair of colours that look alike with a colour-vision
// deficiency, and the warning goes once the author changes one of them.
TEST(ColorSymbols, ColoursWindowWarnsOfColoursThatLookAlike) {
    Harness harness;
    set_symbols(harness, true);
    harness.click_menu("Create");
    PuzzleView* editor = harness.top<PuzzleView>();
    ASSERT_NE(editor, nullptr);
    harness.step(60);
    const PalettePanel& side_palette = editor->info_panel().palette_panel();
    const Rect first = side_palette.swatch_rect(0);
    harness.click(first.x + first.width / 2, first.y + first.height / 2);
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = SDL_PRESSED;
    event.button.clicks = 2;
    event.button.x = first.x + first.width / 2;
    event.button.y = first.y + first.height / 2;
    harness.push(event);
    harness.step();
    event.type = SDL_MOUSEBUTTONUP;
    event.button.state = SDL_RELEASED;
    harness.push(event);
    harness.step(3);
    ColorsView* colours = harness.top<ColorsView>();
    ASSERT_NE(colours, nullptr);
    harness.keep_screenshot("colours_window_vision_warning");

    ColorPalette palette;
    for (const PaletteEntry& entry : editor->puzzle().palette) {
        palette.set_color(entry.color, entry.name, entry.symbol);
    }
    const std::vector<AlikeColors> alike = alike_colors(palette);
    ASSERT_FALSE(alike.empty()) << "the starting colours include red and green";
    EXPECT_EQ(colours->colour_vision_warning().rfind(alike_warning(alike.front()) + ".", 0), 0u)
        << colours->colour_vision_warning();
    // The warning stands inside the window, between the presets and the buttons.
    const int warning_pixels = harness.pixels_where(
        {colours->box().x, colours->presets().y + colours->presets().height, colours->box().width,
         colours->buttons().front()->y - colours->presets().y - colours->presets().height},
        [](const Color& c) { return c.r > 100 && c.r < 160 && c.g > 40 && c.g < 80 && c.b < 20; });
    EXPECT_GT(warning_pixels, 20);

    // Each of the window's puzzle colours shows its symbol: ink in the swatch besides the fill.
    for (std::size_t i = 0; i < colours->colours().swatches().size(); ++i) {
        const Color fill = colours->colours().swatches()[i];
        const Rect swatch = colours->colours().swatch_rect(i);
        const Rect inside{swatch.x + 2, swatch.y + 2, swatch.width - 4, swatch.height - 4};
        EXPECT_GT(harness.pixels_unlike(fill, inside), 5) << "swatch " << i;
    }
}

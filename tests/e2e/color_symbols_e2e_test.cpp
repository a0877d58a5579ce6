// SPDX-License-Identifier: GPL-3.0-or-later
// The colour-blind aid: with "Colour symbols" on, every cell of each colour of a four-colour
// puzzle carries its symbol in black or white, and with it off the cells are plain.
#include "formats/puzzle_format.hpp"
#include "harness.hpp"
#include "model/color_palette.hpp"
#include "model/color_symbols.hpp"
#include "model/puzzle.hpp"
#include "play/play_assists.hpp"
#include "ui/palette_panel.hpp"
#include "ui/puzzle_panel.hpp"
#include "ui/side_bar.hpp"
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

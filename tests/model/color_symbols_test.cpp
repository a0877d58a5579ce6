// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/color_palette.hpp"
#include "model/color_symbols.hpp"

#include <gtest/gtest.h>
#include <set>

namespace {

// Checks the marks that tell colours apart without relying on hue: which colour gets which symbol,
// how symbols look at several sizes, and the ink they are drawn in. Spans are expanded into sets
// of pixels before comparing, so two symbols count as equal when they look the same, however their
// spans are divided. The size test covers the largest palette allowed.
std::set<std::pair<int, int>> pixels_of(const std::vector<SymbolSpan>& spans) {
    std::set<std::pair<int, int>> pixels;
    for (const SymbolSpan& span : spans) {
        for (int x = span.x; x < span.x + span.length; ++x) {
            pixels.insert({x, span.y});
        }
    }
    return pixels;
}

} // namespace

TEST(ColorSymbolsTest, EachColourButTheBackgroundGetsItsOwnSymbol) {
    ColorPalette palette;
    palette.set_color(colors::white, background_name, '.');
    palette.set_color(colors::black, "black", 'X');
    palette.set_color(colors::red, "red", 'r');
    palette.set_color(colors::blue, "blue", 'b');
    const ColorSymbols symbols(palette);
    // The background has no symbol and uses up no place: black, red and blue take the first three
    // shapes in palette order.
    EXPECT_FALSE(symbols.symbol_of(colors::white));
    EXPECT_EQ(symbols.symbol_of(colors::black), ColorSymbol{SymbolShape::DOT});
    EXPECT_EQ(symbols.symbol_of(colors::red), ColorSymbol{SymbolShape::RING});
    EXPECT_EQ(symbols.symbol_of(colors::blue), ColorSymbol{SymbolShape::CROSS});
    // A colour that is not in the palette has no symbol.
    EXPECT_FALSE(symbols.symbol_of(colors::green));

    ColorPalette one_colour;
    one_colour.set_color(colors::white, background_name, '.');
    one_colour.set_color(colors::black, "black", 'X');
    // With a single colour besides the background there is nothing to tell apart, so no symbols
    // are given out.
    EXPECT_TRUE(ColorSymbols(one_colour).empty());
    EXPECT_FALSE(ColorSymbols(one_colour).symbol_of(colors::black));
}

// Every symbol drawn at a size is told apart from the others there; below the ticked size
// only the first symbol_shape_count colours have symbols.
TEST(ColorSymbolsTest, SymbolsAreDistinctForTheLargestPalette) {
    // A set keeps equal pictures once, so two symbols that look alike make it smaller than the
    // number drawn.
    std::set<std::set<std::pair<int, int>>> pictures;
    for (int side : {smallest_symbol_side, 8, smallest_ticked_symbol_side, 12, 20}) {
        // Symbols need to differ within one size, so pictures of other sizes must not be mixed in.
        pictures.clear();
        const int drawn = side < smallest_ticked_symbol_side ? symbol_shape_count
                                                             : static_cast<int>(max_palette_colors);
        for (int i = 0; i < static_cast<int>(max_palette_colors); ++i) {
            const auto pixels = pixels_of(symbol_spans(symbol_for_index(i), side));
            // Past the plain shapes, small sides must draw nothing at all, so a colour gets no
            // mark instead of one that could be mistaken for another's.
            if (i >= drawn) {
                EXPECT_TRUE(pixels.empty()) << i << " at " << side;
                continue;
            }
            EXPECT_FALSE(pixels.empty()) << i << " at " << side;
            for (const auto& [x, y] : pixels) {
                // Pixels run from 0 to side - 1 in both directions; anything else would fall
                // outside the symbol's square.
                EXPECT_TRUE(x >= 0 && x < side && y >= 0 && y < side) << i << " at " << side;
            }
            pictures.insert(pixels);
        }
        EXPECT_EQ(pictures.size(), static_cast<std::size_t>(drawn)) << "at side " << side;
    }
    // One below the smallest side, even the first symbol is left out.
    EXPECT_TRUE(symbol_spans(symbol_for_index(0), smallest_symbol_side - 1).empty());
}

// The ink is black or white, picked by the fill: white on black, blue and purple, and black on
// yellow, orange and green.
TEST(ColorSymbolsTest, InkContrastsWithTheFill) {
    EXPECT_EQ(symbol_ink(colors::black), colors::white);
    EXPECT_EQ(symbol_ink(colors::blue), colors::white);
    EXPECT_EQ(symbol_ink(colors::purple), colors::white);
    EXPECT_EQ(symbol_ink({255, 255, 0}), colors::black);
    EXPECT_EQ(symbol_ink(colors::orange), colors::black);
    EXPECT_EQ(symbol_ink(colors::green), colors::black);
}

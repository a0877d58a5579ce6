// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/color.hpp"

#include <cstdint>
#include <optional>
#include <vector>

class ColorPalette;

// The colour-blind aid: a small symbol on everything drawn in a palette colour, so that no
// two colours of a puzzle are told apart by hue alone.

enum class SymbolShape { DOT, RING, CROSS, TRIANGLE, SQUARE, DIAMOND, BAR, PLUS };
inline constexpr int symbol_shape_count = 8;

// A shape, and for palettes with more colours than shapes, a count of small ticks (0..3)
// beside it: the n-th colour has shape n % 8 and n / 8 ticks, enough for 32 colours.
struct ColorSymbol {
    SymbolShape shape = SymbolShape::DOT;
    int ticks = 0;

    friend bool operator==(const ColorSymbol&, const ColorSymbol&) = default;
};

ColorSymbol symbol_for_index(int index);

// The symbol of each colour of a palette, by the colours' order in it (the order the side
// bar shows). The background has none, and neither has the only colour of a one-colour
// puzzle: there is nothing to tell it from.
class ColorSymbols {
public:
    ColorSymbols() = default;
    explicit ColorSymbols(const ColorPalette& palette);

    std::optional<ColorSymbol> symbol_of(const Color& color) const;
    bool empty() const { return colors_.empty(); }
    // A number that changes when any colour's symbol changes, for caches.
    uint64_t fingerprint() const;

private:
    std::vector<Color> colors_;
};

// Black or white, whichever contrasts more with the colour.
Color symbol_ink(const Color& fill);

// One horizontal run of pixels [x, x + length) on row y of a symbol's square.
struct SymbolSpan {
    int x = 0;
    int y = 0;
    int length = 0;

    friend bool operator==(const SymbolSpan&, const SymbolSpan&) = default;
};

// Symbols smaller than this many pixels a side cannot be told apart: none are drawn. Ticks
// take room from the shape, so symbols with ticks need a larger square.
inline constexpr int smallest_symbol_side = 7;
inline constexpr int smallest_ticked_symbol_side = 9;

// The pixels of a symbol in a square of side pixels, as runs row by row; empty where the
// square is too small for it.
std::vector<SymbolSpan> symbol_spans(const ColorSymbol& symbol, int side);

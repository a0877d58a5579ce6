// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/color_symbols.hpp"

#include "model/color_palette.hpp"

#include <algorithm>
#include <cmath>

namespace {

// Gives the colours of a palette distinct symbols and turns a symbol into runs of pixels.
// ColorSymbols keeps the distinct colours in palette order, and a colour's position there decides
// its shape and ticks through symbol_for_index. symbol_spans lays out the square and has add_shape
// test each pixel centre with inked. symbol_ink separately picks the ink from the fill's relative
// luminance, for which linear_channel undoes the sRGB encoding.
double linear_channel(int value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Whether the point (u, v), both in [-1, 1] across the shape's square, is inked. stroke is
// the width of lines in the same units, never thinner than about one pixel.
bool inked(SymbolShape shape, double u, double v, double stroke) {
    const double r = std::sqrt(u * u + v * v);
    const double half = stroke / 2;
    switch (shape) {
    case SymbolShape::DOT:
        return r <= 0.55;
    case SymbolShape::RING:
        return r <= 0.78 && r >= 0.78 - stroke;
    case SymbolShape::CROSS:
        return std::abs(u) <= 0.8 && std::abs(v) <= 0.8 &&
               (std::abs(u - v) <= stroke * 0.6 || std::abs(u + v) <= stroke * 0.6);
    case SymbolShape::TRIANGLE:
        // v grows downwards, as pixel rows do, so the apex is at the top (v = -0.8) and the
        // half-width reaches 0.9 at the base.
        return v >= -0.8 && v <= 0.8 && std::abs(u) <= (v + 0.8) / 1.6 * 0.9;
    case SymbolShape::SQUARE: {
        const double m = std::max(std::abs(u), std::abs(v));
        return m <= 0.8 && m >= 0.8 - stroke;
    }
    case SymbolShape::DIAMOND:
        return std::abs(u) + std::abs(v) <= 0.9;
    case SymbolShape::BAR:
        // The lower limit of 0.2 keeps the bar thick in large squares, where the stroke becomes
        // thin.
        return std::abs(u) <= 0.85 && std::abs(v) <= std::max(half, 0.2);
    case SymbolShape::PLUS:
        return std::abs(u) <= 0.85 && std::abs(v) <= 0.85 &&
               (std::abs(u) <= half || std::abs(v) <= half);
    }
    return false;
}

// Rasterises the shape into a square of side pixels at (left, top), by pixel centres.
void add_shape(std::vector<SymbolSpan>& spans, SymbolShape shape, int left, int top, int side) {
    // Lines one pixel wide in small squares and about two in larger ones.
    const double pixel = 2.0 / side;
    // The stroke is slightly wider than a whole number of pixels, so a straight line always covers
    // at least one row or column of pixel centres instead of falling between two.
    const double stroke = (side < 10 ? 1.1 : 2.1) * pixel;
    for (int y = 0; y < side; ++y) {
        const double v = (y + 0.5) * pixel - 1;
        int start = -1;
        // Runs one step past the last pixel, where on is forced to false, so that a run touching
        // the right edge is closed and stored too.
        for (int x = 0; x <= side; ++x) {
            const double u = (x + 0.5) * pixel - 1;
            const bool on = x < side && inked(shape, u, v, stroke);
            if (on && start < 0) {
                start = x;
            } else if (!on && start >= 0) {
                spans.push_back({left + start, top + y, x - start});
                start = -1;
            }
        }
    }
}

} // namespace

ColorSymbol symbol_for_index(int index) {
    // Index 10 gives shape 10 % 8 = 2, the cross, with 10 / 8 = 1 tick.
    return {static_cast<SymbolShape>(index % symbol_shape_count), index / symbol_shape_count};
}

ColorSymbols::ColorSymbols(const ColorPalette& palette) {
    for (const PaletteEntry& entry : palette) {
        // A colour listed under two names takes one position only, so it has one symbol and uses
        // up no second one.
        if (entry.name != background_name &&
            std::find(colors_.begin(), colors_.end(), entry.color) == colors_.end()) {
            colors_.push_back(entry.color);
        }
    }
    if (colors_.size() < 2) {
        colors_.clear();
    }
}

std::optional<ColorSymbol> ColorSymbols::symbol_of(const Color& color) const {
    const auto found = std::find(colors_.begin(), colors_.end(), color);
    if (found == colors_.end()) {
        return std::nullopt;
    }
    return symbol_for_index(static_cast<int>(found - colors_.begin()));
}

uint64_t ColorSymbols::fingerprint() const {
    uint64_t hash = 1469598103934665603ULL;
    for (const Color& color : colors_) {
        // Multiplying after each colour is mixed in makes the result depend on the order as well
        // as on the set of colours, as the symbols do.
        hash = (hash ^ static_cast<uint64_t>(color.r << 16 | color.g << 8 | color.b)) *
               1099511628211ULL;
    }
    return hash;
}

Color symbol_ink(const Color& fill) {
    const double luminance = 0.2126 * linear_channel(fill.r) + 0.7152 * linear_channel(fill.g) +
                             0.0722 * linear_channel(fill.b);
    // Contrast ratios with 0.05 added to both luminances: black is 0.05 and white 1.05. Pure blue
    // (0.0722) gives about 2.4 on black and 8.6 on white, so it gets white ink; a tie goes to
    // black.
    const double on_black = (luminance + 0.05) / 0.05;
    const double on_white = 1.05 / (luminance + 0.05);
    return on_black >= on_white ? colors::black : colors::white;
}

// With ticks the shape takes the left three quarters of the square and the ticks stand one
// above the other down its right edge.
std::vector<SymbolSpan> symbol_spans(const ColorSymbol& symbol, int side) {
    std::vector<SymbolSpan> spans;
    const int ticks = std::clamp(symbol.ticks, 0, 3);
    if (side < (ticks == 0 ? smallest_symbol_side : smallest_ticked_symbol_side)) {
        return spans;
    }
    if (ticks == 0) {
        add_shape(spans, symbol.shape, 0, 0, side);
        return spans;
    }
    // The shape leaves one free column before the ticks. For side 12 with two ticks: tick 2, shape
    // 9 wide from row 1, ticks in columns 10 and 11 starting at rows 1 and 5. At the smallest
    // ticked side, 9, the shape still gets 7 pixels, the smallest side for a plain symbol.
    const int tick = std::max(1, side / 6);
    const int shape_side = side - tick - 1;
    add_shape(spans, symbol.shape, 0, (side - shape_side) / 2, shape_side);
    // A third of the side for each tick leaves room for three, the upper limit of the clamp above.
    const int step = side / 3;
    for (int t = 0; t < ticks; ++t) {
        const int y = t * step + (step - tick) / 2;
        for (int row = 0; row < tick; ++row) {
            spans.push_back({side - tick, y + row, tick});
        }
    }
    return spans;
}

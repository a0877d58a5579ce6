// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/color_symbol_drawing.hpp"

#include "platform/renderer.hpp"

#include <algorithm>
#include <map>
#include <utility>

namespace {

// The spans of every symbol drawn so far, by symbol and side: a grid paints the same few
// symbols at one size over and over.
const std::vector<SymbolSpan>& cached_spans(const ColorSymbol& symbol, int side) {
    // Adding to a std::map leaves references to its other entries valid, so a returned list may be
    // held while more symbols are cached. Entries are never removed.
    static std::map<std::pair<int, int>, std::vector<SymbolSpan>> spans;
    // Shape and ticks packed into one number, distinct for each pair as long as shape values stay
    // below symbol_shape_count. The colour is left out because the spans do not depend on it.
    const int key = static_cast<int>(symbol.shape) + symbol_shape_count * symbol.ticks;
    // try_emplace leaves an existing entry alone, so the spans are worked out only the first time
    // a symbol is asked for at a side.
    const auto [place, added] = spans.try_emplace({key, side});
    if (added) {
        place->second = symbol_spans(symbol, side);
    }
    return place->second;
}

} // namespace

Rect cell_symbol_box(Rect cell) {
    // A cell of 20 x 12 gives 12 * 3 / 5 = 7, placed 6 pixels from the left and 2 from the top.
    // Multiplying first matters: 3 / 5 alone is 0 in integers.
    const int side = std::min(cell.width, cell.height) * 3 / 5;
    return {cell.x + (cell.width - side) / 2, cell.y + (cell.height - side) / 2, side, side};
}

namespace {

// Both public drawing functions end here and differ only in box and ink. When there is nothing to
// draw, it returns before touching the renderer's draw colour.
void fill_symbol(Renderer& renderer, const ColorSymbols& symbols, const Color& color, Rect box,
                 const Color& ink) {
    const std::optional<ColorSymbol> symbol = symbols.symbol_of(color);
    if (!symbol || box.width < smallest_symbol_side) {
        return;
    }
    const std::vector<SymbolSpan>& spans = cached_spans(*symbol, std::min(box.width, box.height));
    if (spans.empty()) {
        return;
    }
    renderer.set_draw_color(ink);
    for (const SymbolSpan& span : spans) {
        renderer.fill_rect({box.x + span.x, box.y + span.y, span.length, 1});
    }
}

// 0 percent gives from and 100 gives to; a channel going from 200 to 0 at 30 percent becomes 200 -
// 60 = 140.
Color mixed(const Color& from, const Color& to, int percent) {
    return {from.r + (to.r - from.r) * percent / 100, from.g + (to.g - from.g) * percent / 100,
            from.b + (to.b - from.b) * percent / 100};
}

} // namespace

void draw_color_symbol(Renderer& renderer, const ColorSymbols& symbols, const Color& color,
                       Rect box, const Color& fill) {
    fill_symbol(renderer, symbols, color, box, symbol_ink(fill));
}

void draw_swatch_symbol(Renderer& renderer, const ColorSymbols& symbols, const Color& color,
                        Rect swatch, const Color& fill) {
    // Leaves one pixel free on each side along the shorter direction: a swatch of 20 x 30 gets a
    // box of 18, offset by 1 and 6.
    const int side = std::min(swatch.width, swatch.height) - 2;
    const Rect box{swatch.x + (swatch.width - side) / 2, swatch.y + (swatch.height - side) / 2,
                   side, side};
    constexpr int shade_percent = 30;
    fill_symbol(renderer, symbols, color, box, mixed(fill, symbol_ink(fill), shade_percent));
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/puzzle.hpp"
#include "ui/color_symbol_drawing.hpp"
#include "ui/puzzle_panel.hpp"

// Tiles painted with other symbols, or none, would show them until their cells changed.
void PuzzlePanel::match_color_symbols() {
    const ColorSymbols symbols = color_symbols_ ? ColorSymbols(puzzle_->palette) : ColorSymbols();
    if (symbols.fingerprint() == grid_renderer_.symbols().fingerprint()) {
        return;
    }
    grid_renderer_.set_symbols(symbols);
    grid_cache_.forget();
}

void PuzzlePanel::draw_clue_symbol(Renderer& renderer, const Color& color, Rect swatch,
                                   const Color& fill) {
    if (grid_renderer_.symbols().empty()) {
        return;
    }
    draw_swatch_symbol(renderer, grid_renderer_.symbols(), color, swatch, fill);
    grid_renderer_.forget_color();
}

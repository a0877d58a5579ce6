// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/color.hpp"
#include "model/color_symbols.hpp"
#include "platform/geometry.hpp"

class Renderer;

// The symbol's square inside a cell or swatch of that size: three fifths of its shorter
// side, centred; symbols show on cells from 12 pixels (15 for those with ticks).
Rect cell_symbol_box(Rect cell);

// Draws the symbol of the colour, if it has one and the box is large enough, in black or
// white by the fill it stands on. Leaves the renderer's draw colour changed.
void draw_color_symbol(Renderer& renderer, const ColorSymbols& symbols, const Color& color,
                       Rect box, const Color& fill);

// The symbol as large as the swatch allows, in a shade between the fill and the ink, behind
// the number or label that the swatch carries in full ink.
void draw_swatch_symbol(Renderer& renderer, const ColorSymbols& symbols, const Color& color,
                        Rect swatch, const Color& fill);

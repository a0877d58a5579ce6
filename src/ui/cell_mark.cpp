// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/cell_mark.hpp"

#include "platform/renderer.hpp"

namespace {

// Marks a cell with two nested outlines, or fills it when either side is under 5 pixels: at 5 the
// frame still leaves a 1 x 1 centre, at 4 it would leave none.
constexpr int smallest_framed_side = 5;

} // namespace

void draw_cell_mark(Renderer& renderer, Rect cell) {
    renderer.set_draw_color(cell_mark_color);
    if (cell.width < smallest_framed_side || cell.height < smallest_framed_side) {
        renderer.fill_rect(cell);
        return;
    }
    renderer.draw_rect(cell);
    renderer.draw_rect({cell.x + 1, cell.y + 1, cell.width - 2, cell.height - 2});
}

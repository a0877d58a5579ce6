// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/puzzle_preview.hpp"

#include "model/puzzle.hpp"
#include "platform/renderer.hpp"
#include "ui/cell_mark.hpp"
#include "ui/theme_colors.hpp"

#include <algorithm>

namespace {

// Draws a puzzle's thumbnail and frames the marked cells on top of it, inside the clip rectangle.
// Each draw compares the puzzle pointer and grid revision with those last shown and discards the
// kept picture when either differs, so nobody has to announce an edit. The marks are drawn afresh
// each time and can change without the picture being remade.
const Color& background_white = theme_detail::active.cell_odd;

} // namespace

void PuzzlePreview::update(uint32_t, InputHandler&, Rect) {}

void PuzzlePreview::draw(Renderer& renderer, Rect clip) {
    if (!puzzle) {
        return;
    }
    const uint64_t revision = puzzle->grid.revision();
    if (puzzle != shown_puzzle || revision != shown_revision) {
        thumbnail.invalidate();
        shown_puzzle = puzzle;
        shown_revision = revision;
    }
    renderer.set_clip_rect(clip);
    thumbnail.draw(renderer, puzzle->grid, rect(), background_white);
    draw_marks(renderer);
    renderer.clear_clip_rect();
}

void PuzzlePreview::draw_marks(Renderer& renderer) const {
    const int columns = static_cast<int>(puzzle->grid.width());
    const int rows = static_cast<int>(puzzle->grid.height());
    const Rect area = thumbnail_area(columns, rows, rect());
    if (area.width == 0 || area.height == 0) {
        return;
    }
    for (const Point& cell : marked_cells) {
        if (cell.x < 0 || cell.y < 0 || cell.x >= columns || cell.y >= rows) {
            continue;
        }
        // Edges are scaled from the whole area, not from a rounded cell width, so neighbours meet
        // exactly: 3 columns over 100 pixels start at 0, 33 and 66.
        const int left = area.x + cell.x * area.width / columns;
        const int top = area.y + cell.y * area.height / rows;
        const int right = area.x + (cell.x + 1) * area.width / columns;
        const int bottom = area.y + (cell.y + 1) * area.height / rows;
        // With more columns than pixels both edges can coincide; the mark still gets one pixel.
        draw_cell_mark(renderer, {left, top, std::max(1, right - left), std::max(1, bottom - top)});
    }
}

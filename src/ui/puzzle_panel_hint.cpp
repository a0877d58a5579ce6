// SPDX-License-Identifier: GPL-3.0-or-later
// The hint shown on the grid: a frame along its line, and its cells as they would look
// filled or crossed, drawn small inside each cell so that they are not taken for cells
// already marked; wrong cells get a red frame. Everything stays inside the line's cells.
#include "model/puzzle.hpp"
#include "platform/renderer.hpp"
#include "ui/puzzle_panel.hpp"
#include "ui/puzzle_panel_colors.hpp"

#include <algorithm>

using puzzle_panel_colors::hint_cell_color;

namespace {

const Color& wrong_color = theme_detail::active.wrong_hint;
// A previewed cell is drawn as its appearance animation shows it this far in: about
// three fifths of the cell.
constexpr int preview_age = 60;

// The hint's caption sits at the bottom of the area, at about this height at scale 1: the
// line is brought above it.
constexpr int caption_room = 72;

// How far to move a span [start, end) so that it lies in [first, last): none when it does,
// else to the middle, or its start first where it cannot fit.
int distance_into_view(int start, int end, int first, int last) {
    if (start >= first && end <= last) {
        return 0;
    }
    const int room = last - first;
    if (end - start > room) {
        return first - start;
    }
    return first + (room - (end - start)) / 2 - start;
}

} // namespace

Rect PuzzlePanel::hint_line_rect() const {
    const std::optional<FoundHint>& hint = controller_->hint();
    if (!hint || !controller_->has_cells()) {
        return {};
    }
    const bool row = hint->orientation == LineOrientation::ROW;
    const int length = row ? puzzle_->width() : puzzle_->height();
    const Rect first = row ? cell_rect(0, hint->index) : cell_rect(hint->index, 0);
    const Rect last = row ? cell_rect(length - 1, hint->index) : cell_rect(hint->index, length - 1);
    return {first.x, first.y, last.x + last.width - first.x, last.y + last.height - first.y};
}

void PuzzlePanel::draw_hint_cells(Renderer& renderer) {
    const std::optional<FoundHint>& hint = controller_->hint();
    if (!hint || !controller_->has_cells()) {
        return;
    }
    const int frame = std::max(1, grid_.cell_size / 10);
    for (std::size_t i = 0; i < hint->cells.size(); ++i) {
        const GridPoint cell = hint->cells[i];
        if (cell.x < 0 || cell.y < 0 || cell.x >= puzzle_->width() || cell.y >= puzzle_->height()) {
            continue;
        }
        const Rect square = cell_rect(cell.x, cell.y);
        if (hint->kind == HintKind::WRONG) {
            use_color(renderer, wrong_color);
            renderer.draw_thick_rect(square, std::max(2, grid_.cell_size / 6));
            continue;
        }
        const bool fill = hint->kind == HintKind::FILL;
        const Color color = fill && i < hint->colors.size()
                                ? hint->colors[i]
                                : puzzle_->grid.at(cell.x, cell.y).color;
        grid_renderer_.draw_cell_content(renderer, grid_origin(), cell.x, cell.y,
                                         fill ? CellState::FILLED : CellState::BLANK,
                                         CellState::UNKNOWN, color, preview_age);
        if (grid_.cell_size >= 8) {
            use_color(renderer, hint_cell_color);
            renderer.draw_thick_rect(square, frame);
        }
    }
}

// A frame along the inside of the hinted line: green for what follows, red for a line that
// cannot match its clue or holds a mistake.
void PuzzlePanel::draw_hint_markers(Renderer& renderer) {
    const std::optional<FoundHint>& hint = controller_->hint();
    const Rect line = hint_line_rect();
    if (!hint || line.width <= 0 || line.height <= 0) {
        return;
    }
    const bool bad = hint->kind == HintKind::CONFLICT || hint->kind == HintKind::WRONG;
    use_color(renderer, bad ? wrong_color : hint_cell_color);
    const int thickness = std::clamp(grid_.cell_size / 6, 1, 4);
    renderer.draw_thick_rect(line, std::min(thickness, std::max(1, grid_.cell_size / 3)));
}

// The hint's cells, or for a contradiction its whole line, as far as they fit, come into
// the clip clear of the pinned clue bars; the scrolling panel keeps the panel covering it.
void PuzzlePanel::show_hint_in_view(Rect clip) {
    const std::optional<FoundHint>& hint = controller_->hint();
    if (!hint || !controller_->has_cells() || clip.width <= 0 || clip.height <= 0) {
        return;
    }
    Rect span = hint_line_rect();
    if (!hint->cells.empty()) {
        int left = span.x + span.width;
        int top = span.y + span.height;
        int right = span.x;
        int bottom = span.y;
        for (const GridPoint& cell : hint->cells) {
            const Rect square = cell_rect(cell.x, cell.y);
            left = std::min(left, square.x);
            top = std::min(top, square.y);
            right = std::max(right, square.x + square.width);
            bottom = std::max(bottom, square.y + square.height);
        }
        span = {left, top, right - left, bottom - top};
    }
    const ClueBars bars = clue_bars(clip);
    const int bottom = clip.y + clip.height;
    const int caption = std::min(scale_.scaled(caption_room), (bottom - bars.bottom) / 3);
    move_by(distance_into_view(span.x, span.x + span.width, bars.right, clip.x + clip.width),
            distance_into_view(span.y, span.y + span.height, bars.bottom, bottom - caption));
}

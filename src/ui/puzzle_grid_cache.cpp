// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/puzzle_grid_cache.hpp"

#include "model/puzzle.hpp"
#include "platform/renderer.hpp"
#include "play/puzzle_controller.hpp"
#include "ui/puzzle_panel_colors.hpp"
#include "ui/puzzle_renderer.hpp"
#include "ui/visible_lines.hpp"

#include <algorithm>

namespace {

constexpr int settled_age = PuzzleController::settled_age;
// Set in every look, so that no look equals "never painted".
constexpr uint64_t painted_bit = uint64_t{1} << 63;
// The bits of a look that are set only while the cell animates.
constexpr uint64_t animating_bits = uint64_t{3} << 28;
// More changed cells than this go into the tiles even while they animate.
constexpr std::size_t most_overlaid_cells = 256;

uint64_t packed_rgb(const Color& color) {
    return static_cast<uint64_t>(color.r & 0xFF) | static_cast<uint64_t>(color.g & 0xFF) << 8 |
           static_cast<uint64_t>(color.b & 0xFF) << 16;
}

} // namespace

PuzzleGridCache::PuzzleGridCache(const Puzzle* puzzle, const PuzzleController* controller,
                                 const PuzzleGridLayout* layout, PuzzleRenderer* painter)
    : puzzle_(puzzle), controller_(controller), layout_(layout), painter_(painter) {}

bool PuzzleGridCache::prepare_one(Renderer& renderer, Rect clip, bool marking_mistakes) {
    invalidate_changed_cells(clip, marking_mistakes);
    const bool made = tiles_.prepare_one(
        renderer, canvas_area(clip),
        [this](Renderer& target, Point origin, Rect area) { paint(target, origin, area); });
    painter_->forget_color();
    return made;
}

bool PuzzleGridCache::draw(Renderer& renderer, Rect clip, bool marking_mistakes,
                           const TileCache::StandIn& stand_in, TileCache::FrameBudget& budget) {
    marking_mistakes_ = marking_mistakes;
    const int columns = puzzle_->width();
    const int rows = puzzle_->height();
    if (columns <= 0 || rows <= 0) {
        forget();
        return false;
    }
    // While the zoom moves every frame would repaint the whole cache.
    if (layout_->cell_size != layout_->target_cell_size) {
        forget();
        stand_in(renderer, clip);
        painter_->forget_color();
        renderer.set_clip_rect(clip);
        return true;
    }
    match_to_layout();
    invalidate_changed_cells(clip, marking_mistakes_);
    const bool drawn = tiles_.draw(
        renderer, canvas_area(clip), {clip.x, clip.y},
        [this](Renderer& target, Point origin, Rect area) { paint(target, origin, area); },
        stand_in, budget);
    // Painting switched targets and may have left another colour and clip set.
    painter_->forget_color();
    renderer.set_clip_rect(clip);
    if (drawn) {
        draw_overlaid_cells(renderer, clip);
    }
    if (!drawn) {
        forget();
    }
    return drawn;
}

bool PuzzleGridCache::match_to_layout() {
    const int columns = puzzle_->width();
    const int rows = puzzle_->height();
    const int canvas_width = (columns + 1) * pitch() + 2;
    const int canvas_height = (rows + 1) * pitch() + 2;
    if (painted_cell_size_ == layout_->cell_size && tiles_.canvas_width() == canvas_width &&
        tiles_.canvas_height() == canvas_height &&
        painted_looks_.size() == static_cast<std::size_t>(columns) * rows) {
        return false;
    }
    tiles_.reset(canvas_width, canvas_height, pitch());
    painted_looks_.assign(static_cast<std::size_t>(columns) * rows, 0);
    painted_cell_size_ = layout_->cell_size;
    return true;
}

Rect PuzzleGridCache::canvas_area(Rect clip) const {
    return {clip.x - (layout_->left - pitch()), clip.y - (layout_->top - pitch()), clip.width,
            clip.height};
}

void PuzzleGridCache::forget() {
    if (!painted_looks_.empty()) {
        tiles_.reset(0, 0);
        painted_looks_.clear();
        painted_cell_size_ = 0;
    }
}

// Cells off screen are compared when they come into view: until then their tiles may show
// them as they were. While a few cells play their animation they are drawn over the tiles
// instead, and go into the tiles together once they have all settled: repainting a tile in
// every frame of a stroke would cost more than drawing the cells.
void PuzzleGridCache::invalidate_changed_cells(Rect clip, bool marking_mistakes) {
    marking_mistakes_ = marking_mistakes;
    const int columns = puzzle_->width();
    const int rows = puzzle_->height();
    const bool animation_known = controller_->matches_puzzle_size();
    const IndexRange visible_columns =
        visible_lines(layout_->left, pitch(), 1, clip.x, clip.x + clip.width, columns - 1);
    const IndexRange visible_rows =
        visible_lines(layout_->top, pitch(), 1, clip.y, clip.y + clip.height, rows - 1);
    overlaid_cells_.clear();
    bool animating = false;
    for (int row = visible_rows.first; row <= visible_rows.last; ++row) {
        for (int column = visible_columns.first; column <= visible_columns.last; ++column) {
            const uint64_t look = cell_look(column, row, animation_known, marking_mistakes);
            const std::size_t index = static_cast<std::size_t>(row) * columns + column;
            if (look != painted_looks_[index]) {
                overlaid_cells_.push_back({column, row});
                animating = animating || (look & animating_bits) != 0;
            }
        }
    }
    if (animating && overlaid_cells_.size() <= most_overlaid_cells) {
        return;
    }
    for (const GridPoint& cell : overlaid_cells_) {
        painted_looks_[static_cast<std::size_t>(cell.y) * columns + cell.x] =
            cell_look(cell.x, cell.y, animation_known, marking_mistakes);
        // The cell and the grid lines around it, which overlap its edge.
        tiles_.invalidate({(cell.x + 1) * pitch(), (cell.y + 1) * pitch(), layout_->cell_size + 2,
                           layout_->cell_size + 2});
    }
    overlaid_cells_.clear();
}

void PuzzleGridCache::draw_overlaid_cells(Renderer& renderer, Rect clip) {
    for (const GridPoint& cell : overlaid_cells_) {
        const Rect around =
            intersect(clip, {layout_->left + cell.x * pitch(), layout_->top + cell.y * pitch(),
                             layout_->cell_size + 2, layout_->cell_size + 2});
        if (around.width <= 0 || around.height <= 0) {
            continue;
        }
        renderer.set_clip_rect(around);
        painter_->draw_cells(renderer, layout_->origin(), around, marking_mistakes_);
        painter_->draw_grid_lines(renderer, layout_->origin(), around);
    }
    renderer.set_clip_rect(clip);
}

// Everything that decides how draw_cells draws one cell, in one number.
uint64_t PuzzleGridCache::cell_look(int column, int row, bool animation_known,
                                    bool marking_mistakes) const {
    const std::size_t index = static_cast<std::size_t>(row) * puzzle_->width() + column;
    const Cell& cell = puzzle_->grid.cells()[index];
    const CellState previous = animation_known ? controller_->previous_state(index) : cell.state;
    const int age = animation_known ? controller_->cell_age(index) : settled_age;
    const bool settled = cell.state == previous || age >= settled_age;
    const bool banded = controller_->cursor_shown() &&
                        (column == controller_->cursor().x || row == controller_->cursor().y);
    uint64_t look = painted_bit | static_cast<uint64_t>(cell.state) | packed_rgb(cell.color) << 2;
    look |= static_cast<uint64_t>(banded) << 26;
    look |= static_cast<uint64_t>(marking_mistakes && controller_->is_mistake(column, row)) << 27;
    if (!settled) {
        look |= (static_cast<uint64_t>(previous) + 1) << 28;
        look |= static_cast<uint64_t>(std::clamp(age, 0, 0xFFFF)) << 32;
    }
    return look;
}

void PuzzleGridCache::paint(Renderer& renderer, Point origin, Rect area) {
    // The canvas starts a pitch above and left of the grid's first line.
    const Point grid_corner{pitch() - origin.x, pitch() - origin.y};
    const Rect target_area{area.x - origin.x, area.y - origin.y, area.width, area.height};
    // The few canvas pixels that no cell or line covers show the window's white.
    painter_->forget_color();
    painter_->use_color(renderer, puzzle_panel_colors::window_background);
    renderer.fill_rect(target_area);
    painter_->draw_cells(renderer, grid_corner, target_area, marking_mistakes_);
    painter_->draw_grid_lines(renderer, grid_corner, target_area);
}

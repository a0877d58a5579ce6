#include "model/puzzle.hpp"
#include "platform/renderer.hpp"
#include "ui/puzzle_panel.hpp"
#include "ui/puzzle_panel_colors.hpp"
#include "ui/visible_lines.hpp"

#include <algorithm>
#include <utility>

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

// The canvas of the grid layer starts a pitch above and left of the grid's first line, so
// that its lines fall on multiples of the pitch: tiles then end on grid lines and never cut
// a cell's picture, and the outer line's first pixel is in the canvas.
bool PuzzlePanel::draw_cached_grid(Renderer& renderer, Rect clip) {
    const int columns = puzzle_->width();
    const int rows = puzzle_->height();
    if (columns <= 0 || rows <= 0) {
        forget_painted_cells();
        return false;
    }
    // While the zoom moves every frame would repaint the whole cache.
    if (grid_.cell_size != grid_.target_cell_size) {
        forget_painted_cells();
        draw_grid_stand_in(renderer, clip);
        grid_renderer_.forget_color();
        renderer.set_clip_rect(clip);
        return true;
    }
    match_grid_cache_to_layout();
    invalidate_changed_cells(clip);
    const bool drawn = grid_cache_.draw(
        renderer, grid_canvas_area(clip), {clip.x, clip.y},
        [this](Renderer& target, Point origin, Rect area) { paint_grid(target, origin, area); },
        [this](Renderer& target, Rect area) { draw_grid_stand_in(target, area); }, tile_budget_);
    // Painting switched targets and may have left another colour and clip set.
    grid_renderer_.forget_color();
    renderer.set_clip_rect(clip);
    if (drawn) {
        draw_overlaid_cells(renderer, clip);
    }
    if (!drawn) {
        forget_painted_cells();
    }
    return drawn;
}

bool PuzzlePanel::match_grid_cache_to_layout() {
    const int columns = puzzle_->width();
    const int rows = puzzle_->height();
    const int canvas_width = (columns + 1) * pitch() + 2;
    const int canvas_height = (rows + 1) * pitch() + 2;
    if (cached_cell_size_ == grid_.cell_size && grid_cache_.canvas_width() == canvas_width &&
        grid_cache_.canvas_height() == canvas_height &&
        painted_cell_looks_.size() == static_cast<std::size_t>(columns) * rows) {
        return false;
    }
    grid_cache_.reset(canvas_width, canvas_height, pitch());
    painted_cell_looks_.assign(static_cast<std::size_t>(columns) * rows, 0);
    cached_cell_size_ = grid_.cell_size;
    return true;
}

// On a large puzzle each piece takes a good part of a frame: the record of the cells painted
// holds a number for every cell, the likeness is a picture of every cell, and a new tile
// costs the renderer more than a whole frame of copies (more still for the first one it
// ever paints).
bool PuzzlePanel::prepare_drawing(Renderer& renderer, Rect clip) {
    if (!puzzle_ || puzzle_->width() <= 0 || puzzle_->height() <= 0 ||
        grid_.cell_size != grid_.target_cell_size) {
        return true;
    }
    if (match_grid_cache_to_layout()) {
        return false;
    }
    const Texture* overview_before = grid_overview_.get();
    if (!prepare_grid_overview(renderer)) {
        return false;
    }
    // Handing the likeness to the renderer takes a frame's share: the tiles wait for the next.
    if (grid_overview_.get() != overview_before) {
        return false;
    }
    // The cells in view are taken as painted by the tiles about to be made, as the first
    // frame would take them.
    invalidate_changed_cells(clip);
    const bool made = grid_cache_.prepare_one(
        renderer, grid_canvas_area(clip),
        [this](Renderer& target, Point origin, Rect area) { paint_grid(target, origin, area); });
    grid_renderer_.forget_color();
    return !made && !prepare_clue_tile(renderer, clip);
}

void PuzzlePanel::take_overview_picture(GridOverviewPicture prepared) {
    overview_picture_ = std::move(prepared.picture);
    overview_picture_revision_ = prepared.revision;
}

Rect PuzzlePanel::grid_canvas_area(Rect clip) const {
    return {clip.x - (grid_.left - pitch()), clip.y - (grid_.top - pitch()), clip.width,
            clip.height};
}

void PuzzlePanel::forget_painted_cells() {
    if (!painted_cell_looks_.empty()) {
        grid_cache_.reset(0, 0);
        painted_cell_looks_.clear();
        cached_cell_size_ = 0;
    }
}

// Cells off screen are compared when they come into view: until then their tiles may show
// them as they were. While a few cells play their animation they are drawn over the tiles
// instead, and go into the tiles together once they have all settled: repainting a tile in
// every frame of a stroke would cost more than drawing the cells.
void PuzzlePanel::invalidate_changed_cells(Rect clip) {
    const int columns = puzzle_->width();
    const int rows = puzzle_->height();
    const bool animation_known = controller_->matches_puzzle_size();
    const bool marking_mistakes = show_mistakes_ && controller_->has_solution();
    const IndexRange visible_columns =
        visible_lines(grid_.left, pitch(), 1, clip.x, clip.x + clip.width, columns - 1);
    const IndexRange visible_rows =
        visible_lines(grid_.top, pitch(), 1, clip.y, clip.y + clip.height, rows - 1);
    overlaid_cells_.clear();
    bool animating = false;
    for (int row = visible_rows.first; row <= visible_rows.last; ++row) {
        for (int column = visible_columns.first; column <= visible_columns.last; ++column) {
            const uint64_t look = cell_look(column, row, animation_known, marking_mistakes);
            const std::size_t index = static_cast<std::size_t>(row) * columns + column;
            if (look != painted_cell_looks_[index]) {
                overlaid_cells_.push_back({column, row});
                animating = animating || (look & animating_bits) != 0;
            }
        }
    }
    if (animating && overlaid_cells_.size() <= most_overlaid_cells) {
        return;
    }
    for (const GridPoint& cell : overlaid_cells_) {
        painted_cell_looks_[static_cast<std::size_t>(cell.y) * columns + cell.x] =
            cell_look(cell.x, cell.y, animation_known, marking_mistakes);
        // The cell and the grid lines around it, which overlap its edge.
        grid_cache_.invalidate({(cell.x + 1) * pitch(), (cell.y + 1) * pitch(), grid_.cell_size + 2,
                                grid_.cell_size + 2});
    }
    overlaid_cells_.clear();
}

void PuzzlePanel::draw_overlaid_cells(Renderer& renderer, Rect clip) {
    for (const GridPoint& cell : overlaid_cells_) {
        const Rect around =
            intersect(clip, {grid_.left + cell.x * pitch(), grid_.top + cell.y * pitch(),
                             grid_.cell_size + 2, grid_.cell_size + 2});
        if (around.width <= 0 || around.height <= 0) {
            continue;
        }
        renderer.set_clip_rect(around);
        draw_cells(renderer, grid_origin(), around);
        draw_grid_lines(renderer, grid_origin(), around);
    }
    renderer.set_clip_rect(clip);
}

// Everything that decides how draw_cells draws one cell, in one number.
uint64_t PuzzlePanel::cell_look(int column, int row, bool animation_known,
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

void PuzzlePanel::paint_grid(Renderer& renderer, Point origin, Rect area) {
    // The canvas starts a pitch above and left of the grid's first line.
    const Point grid_corner{pitch() - origin.x, pitch() - origin.y};
    const Rect target_area{area.x - origin.x, area.y - origin.y, area.width, area.height};
    // The few canvas pixels that no cell or line covers show the window's white.
    grid_renderer_.forget_color();
    use_color(renderer, puzzle_panel_colors::window_background);
    renderer.fill_rect(target_area);
    draw_cells(renderer, grid_corner, target_area);
    draw_grid_lines(renderer, grid_corner, target_area);
}

void PuzzlePanel::redraw_lines_under_hints(Renderer& renderer, Rect clip) {
    const std::vector<GridPoint>& hints = controller_->hint_cells();
    if (hints.empty()) {
        return;
    }
    const int reach = std::max(1, grid_.cell_size / 8) + 1;
    for (const GridPoint& cell : hints) {
        const Rect around =
            intersect(clip, {grid_.left + cell.x * pitch() + 1 - reach,
                             grid_.top + cell.y * pitch() + 1 - reach, grid_.cell_size + 2 * reach,
                             grid_.cell_size + 2 * reach});
        if (around.width <= 0 || around.height <= 0) {
            continue;
        }
        renderer.set_clip_rect(around);
        draw_grid_lines(renderer, grid_origin(), around);
    }
    renderer.set_clip_rect(clip);
}

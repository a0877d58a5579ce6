// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/puzzle.hpp"
#include "platform/renderer.hpp"
#include "ui/puzzle_panel.hpp"
#include "ui/puzzle_panel_colors.hpp"
#include "ui/visible_lines.hpp"

#include <algorithm>

// The bars' canvases hold the clues on the white they are shown on: the bar background where
// a bar is pinned over the grid, and the window's own background where it is not, which is
// the same white.
static_assert(puzzle_panel_colors::clue_bar_background == puzzle_panel_colors::window_background);

namespace {

constexpr uint64_t painted_bit = uint64_t{1} << 63;

uint64_t packed_rgb(const Color& color) {
    return static_cast<uint64_t>(color.r & 0xFF) | static_cast<uint64_t>(color.g & 0xFF) << 8 |
           static_cast<uint64_t>(color.b & 0xFF) << 16;
}

Rect moved(Rect area, Point origin) {
    return {area.x - origin.x, area.y - origin.y, area.width, area.height};
}

} // namespace

void PuzzlePanel::match_clue_caches_to_layout() {
    const std::vector<int> layout{grid_.cell_size,   font_point_size_, tallest_column_clues_,
                                  widest_row_clues_, puzzle_->width(), puzzle_->height(),
                                  clue_spill_.x,     clue_spill_.y,    multicolour_clues_ ? 1 : 0,
                                  edge_padding()};
    if (layout == clue_cache_layout_) {
        return;
    }
    clue_cache_layout_ = layout;
    // The bars' last pixel line towards the grid holds no clue but the grid's outer line,
    // under whatever fill the bar puts there: it is left to the window.
    column_clue_cache_.reset(puzzle_->width() * pitch() + 2 * clue_spill_.x,
                             tallest_column_clues_ + edge_padding() - 1);
    row_clue_cache_.reset(widest_row_clues_ + edge_padding() - 1,
                          puzzle_->height() * pitch() + 2 * clue_spill_.y);
    painted_column_looks_.assign(puzzle_->column_clues.size(), 0);
    painted_row_looks_.assign(puzzle_->row_clues.size(), 0);
}

// Everything that decides how one line's clues are drawn, hashed into one number.
uint64_t PuzzlePanel::line_look(LineOrientation orientation, int index) const {
    const bool row = orientation == LineOrientation::ROW;
    const ClueList& clues = row ? puzzle_->row_clues[index] : puzzle_->column_clues[index];
    uint64_t hash = 14695981039346656037ULL;
    const auto mix = [&hash](uint64_t value) {
        hash ^= value;
        hash *= 1099511628211ULL;
    };
    for (int k = 0; k < static_cast<int>(clues.size()); ++k) {
        const ClueState state = controller_->clue_state(orientation, index, k);
        mix(static_cast<uint64_t>(clues[k].length));
        mix(static_cast<uint64_t>(state) << 32 | packed_rgb(clues[k].color));
    }
    mix(show_conflicts_ && controller_->line_in_conflict(orientation, index) ? 1 : 2);
    const GridPoint cursor = controller_->cursor();
    mix(controller_->cursor_shown() && (row ? cursor.y : cursor.x) == index ? 3 : 4);
    return hash | painted_bit;
}

bool PuzzlePanel::column_clues_cacheable() const {
    return grid_.cell_size == grid_.target_cell_size &&
           puzzle_->column_clues.size() == static_cast<std::size_t>(puzzle_->width());
}

bool PuzzlePanel::row_clues_cacheable() const {
    return grid_.cell_size == grid_.target_cell_size &&
           puzzle_->row_clues.size() == static_cast<std::size_t>(puzzle_->height());
}

Point PuzzlePanel::column_clue_origin(const ClueBars& bars) const {
    return {grid_.left - clue_spill_.x, bars.bottom - tallest_column_clues_ - edge_padding()};
}

Point PuzzlePanel::row_clue_origin(const ClueBars& bars) const {
    return {bars.right - widest_row_clues_ - edge_padding(), grid_.top - clue_spill_.y};
}

void PuzzlePanel::invalidate_changed_column_clues(Rect clip) {
    const IndexRange visible_columns = visible_lines(grid_.left, pitch(), clue_spill_.x + 1, clip.x,
                                                     clip.x + clip.width, puzzle_->width() - 1);
    for (int column = visible_columns.first; column <= visible_columns.last; ++column) {
        const uint64_t look = line_look(LineOrientation::COLUMN, column);
        if (look != painted_column_looks_[column]) {
            painted_column_looks_[column] = look;
            column_clue_cache_.invalidate({column * pitch(), 0, pitch() + 2 * clue_spill_.x,
                                           column_clue_cache_.canvas_height()});
        }
    }
}

void PuzzlePanel::invalidate_changed_row_clues(Rect clip) {
    const IndexRange visible_rows = visible_lines(grid_.top, pitch(), clue_spill_.y + 1, clip.y,
                                                  clip.y + clip.height, puzzle_->height() - 1);
    for (int row = visible_rows.first; row <= visible_rows.last; ++row) {
        const uint64_t look = line_look(LineOrientation::ROW, row);
        if (look != painted_row_looks_[row]) {
            painted_row_looks_[row] = look;
            row_clue_cache_.invalidate(
                {0, row * pitch(), row_clue_cache_.canvas_width(), pitch() + 2 * clue_spill_.y});
        }
    }
}

TileCache::Painter PuzzlePanel::column_clue_painter(const ClueBars& bars) {
    return [this, bars](Renderer& target, Point origin, Rect area) {
        const int tallest = tallest_column_clues_;
        const Point grid_corner{clue_spill_.x - origin.x, grid_.top};
        const ClueBars shifted{tallest + edge_padding() - origin.y, bars.right, bars.gap};
        const Rect target_area = moved(area, origin);
        grid_renderer_.forget_color();
        use_color(target, puzzle_panel_colors::clue_bar_background);
        target.fill_rect(target_area);
        if (controller_->cursor_shown()) {
            use_color(target, puzzle_panel_colors::band_even);
            target.fill_rect({grid_corner.x + controller_->cursor().x * pitch() + 1,
                              shifted.bottom - tallest, grid_.cell_size, tallest});
        }
        draw_column_clues(target, grid_corner, target_area, shifted);
    };
}

TileCache::Painter PuzzlePanel::row_clue_painter(const ClueBars& bars) {
    return [this, bars](Renderer& target, Point origin, Rect area) {
        const int widest = widest_row_clues_;
        const Point grid_corner{grid_.left, clue_spill_.y - origin.y};
        const ClueBars shifted{bars.bottom, widest + edge_padding() - origin.x, bars.gap};
        const Rect target_area = moved(area, origin);
        grid_renderer_.forget_color();
        use_color(target, puzzle_panel_colors::clue_bar_background);
        target.fill_rect(target_area);
        if (controller_->cursor_shown()) {
            use_color(target, puzzle_panel_colors::band_even);
            target.fill_rect({shifted.right - widest,
                              grid_corner.y + controller_->cursor().y * pitch() + 1, widest,
                              grid_.cell_size});
        }
        draw_row_clues(target, grid_corner, target_area, shifted, false);
    };
}

bool PuzzlePanel::draw_cached_column_clues(Renderer& renderer, Rect clip, const ClueBars& bars) {
    if (!column_clues_cacheable()) {
        return false;
    }
    match_clue_caches_to_layout();
    invalidate_changed_column_clues(clip);
    const bool drawn = column_clue_cache_.draw(
        renderer, moved(clip, column_clue_origin(bars)), {clip.x, clip.y},
        column_clue_painter(bars),
        [this](Renderer& target, Rect area) { draw_clue_stand_in(target, area); }, tile_budget_);
    grid_renderer_.forget_color();
    renderer.set_clip_rect(clip);
    if (!drawn) {
        clue_cache_layout_.clear();
    }
    return drawn;
}

// Where the column clues are pinned, rows close beneath them are drawn as they stand, since
// the rows under the bar are left out and those next to it may reach over it: the end of
// that band, or the top of the clip where the bar is not pinned.
int PuzzlePanel::row_clue_zone_end(Rect clip, const ClueBars& bars) const {
    if (bars.bottom <= grid_.top) {
        return clip.y;
    }
    return std::min(clip.y + clip.height, bars.bottom + pitch() + clue_spill_.y);
}

bool PuzzlePanel::draw_cached_row_clues(Renderer& renderer, Rect clip, const ClueBars& bars) {
    if (!row_clues_cacheable()) {
        return false;
    }
    match_clue_caches_to_layout();
    invalidate_changed_row_clues(clip);

    const bool under_pinned_bar = bars.bottom > grid_.top;
    const int zone_end = row_clue_zone_end(clip, bars);
    const Rect cached_part{clip.x, zone_end, clip.width, clip.y + clip.height - zone_end};
    if (under_pinned_bar) {
        const Rect zone{clip.x, clip.y, clip.width, zone_end - clip.y};
        renderer.set_clip_rect(zone);
        draw_row_clues(renderer, grid_origin(), zone, bars, true);
        renderer.set_clip_rect(clip);
        if (cached_part.height <= 0) {
            return true;
        }
    }

    const bool drawn = row_clue_cache_.draw(
        renderer, moved(cached_part, row_clue_origin(bars)), {cached_part.x, cached_part.y},
        row_clue_painter(bars),
        [this](Renderer& target, Rect area) { draw_clue_stand_in(target, area); }, tile_budget_);
    grid_renderer_.forget_color();
    renderer.set_clip_rect(clip);
    if (!drawn) {
        clue_cache_layout_.clear();
        if (under_pinned_bar) {
            // The zone is drawn already; the rest goes the direct way.
            renderer.set_clip_rect(cached_part);
            draw_row_clues(renderer, grid_origin(), cached_part, bars, true);
            renderer.set_clip_rect(clip);
            return true;
        }
    }
    return drawn;
}

bool PuzzlePanel::prepare_clue_tile(Renderer& renderer, Rect clip) {
    if (!clue_font_ || !clues_readable() || too_many_clues_to_zoom(clip)) {
        return false;
    }
    resize_font(grid_.cell_size);
    const ClueBars bars = clue_bars(clip);
    bool made = false;
    if (column_clues_cacheable()) {
        match_clue_caches_to_layout();
        invalidate_changed_column_clues(clip);
        made = column_clue_cache_.prepare_one(renderer, moved(clip, column_clue_origin(bars)),
                                              column_clue_painter(bars));
    }
    if (!made && row_clues_cacheable()) {
        match_clue_caches_to_layout();
        invalidate_changed_row_clues(clip);
        const int zone_end = row_clue_zone_end(clip, bars);
        const Rect cached_part{clip.x, zone_end, clip.width, clip.y + clip.height - zone_end};
        if (cached_part.height > 0) {
            made = row_clue_cache_.prepare_one(renderer, moved(cached_part, row_clue_origin(bars)),
                                               row_clue_painter(bars));
        }
    }
    grid_renderer_.forget_color();
    return made;
}

// Clue numbers cost far more to draw than anything else on the screen: where their tiles are
// still to be made, the bar stays empty for the frames until they are.
void PuzzlePanel::draw_clue_stand_in(Renderer& renderer, Rect area) {
    stand_in_shown_ = true;
    grid_renderer_.forget_color();
    use_color(renderer, puzzle_panel_colors::clue_bar_background);
    renderer.fill_rect(area);
}

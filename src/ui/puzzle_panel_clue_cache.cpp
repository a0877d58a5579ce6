// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/puzzle.hpp"
#include "platform/renderer.hpp"
#include "ui/puzzle_panel.hpp"
#include "ui/puzzle_panel_colors.hpp"

namespace {

// Turns panel coordinates into those of a tile whose top-left corner lies at origin; the size
// stays. An area at x 300 with origin.x 256 lands at x 44.
Rect moved(Rect area, Point origin) {
    return {area.x - origin.x, area.y - origin.y, area.width, area.height};
}

} // namespace

// Gathers the measures and looks that the clue painters work from. The values are matched to the
// fields of Extents by position, so their order matters.
PuzzleClueCache::Extents PuzzlePanel::clue_cache_extents() const {
    return {tallest_column_clues_,
            widest_row_clues_,
            clue_spill_,
            edge_padding(),
            font_point_size_,
            multicolour_clues_,
            grid_renderer_.symbols().fingerprint()};
}

// Positions are counted from the clue layer's own corner instead of grid_.left or bars.bottom, so
// the scroll position doesn't enter into a tile's picture. With clue_spill_.x 6, a pitch of 21 and
// origin.x 256, column 20 starts at 6 + 420 - 256 = 170. The bars are captured by value, so the
// painter doesn't depend on the caller's object.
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
        // Only the x of grid_corner and the bottom and gap of the bars count for columns, which is
        // why the other values can stay unshifted.
        draw_column_clues(target, grid_corner, target_area, shifted);
    };
}

// The column painter's counterpart: here y is counted from clue_spill_.y and the bar's right edge
// is moved into the tile.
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
        // Rows beneath the pinned column clues are painted too: which ones are hidden changes with
        // scrolling, and bars.bottom isn't in tile coordinates here.
        draw_row_clues(target, grid_corner, target_area, shifted, false);
    };
}

// On false, draw_clues() draws the numbers directly instead.
bool PuzzlePanel::draw_cached_column_clues(Renderer& renderer, Rect clip, const ClueBars& bars) {
    clue_cache_.set_extents(clue_cache_extents(), show_conflicts_);
    return clue_cache_.draw_columns(
        renderer, clip, bars, column_clue_painter(bars),
        [this](Renderer& target, Rect area) { draw_clue_stand_in(target, area); }, tile_budget_);
}

bool PuzzlePanel::draw_cached_row_clues(Renderer& renderer, Rect clip, const ClueBars& bars) {
    clue_cache_.set_extents(clue_cache_extents(), show_conflicts_);
    return clue_cache_.draw_rows(
        renderer, clip, bars, row_clue_painter(bars),
        [this](Renderer& target, Rect area) { draw_clue_stand_in(target, area); }, tile_budget_,
        [this, &renderer, &bars](Rect area) {
            // Drawn at the grid's place on the screen, leaving out rows whose middle lies under
            // the column bar.
            draw_row_clues(renderer, grid_origin(), area, bars, true);
        });
}

// True tells prepare_drawing() that a tile was made and another call is needed. The first checks
// match those under which draw_clues() shows no numbers.
bool PuzzlePanel::prepare_clue_tile(Renderer& renderer, Rect clip) {
    if (!clue_font_ || !clues_readable() || too_many_clues_to_zoom(clip)) {
        return false;
    }
    // As in draw(), the font is fitted first, since the extents below include its size.
    resize_font(grid_.cell_size);
    const ClueBars bars = clue_bars(clip);
    clue_cache_.set_extents(clue_cache_extents(), show_conflicts_);
    return clue_cache_.prepare_one(renderer, clip, bars, column_clue_painter(bars),
                                   row_clue_painter(bars));
}

// Clue numbers cost far more to draw than anything else on the screen: where their tiles are
// still to be made, the bar stays empty for the frames until they are.
void PuzzlePanel::draw_clue_stand_in(Renderer& renderer, Rect area) {
    // draw() clears this flag at the start of each frame.
    stand_in_shown_ = true;
    grid_renderer_.forget_color();
    use_color(renderer, puzzle_panel_colors::clue_bar_background);
    renderer.fill_rect(area);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/puzzle_clue_cache.hpp"

#include "model/puzzle.hpp"
#include "platform/renderer.hpp"
#include "play/puzzle_controller.hpp"
#include "ui/puzzle_panel_colors.hpp"
#include "ui/puzzle_renderer.hpp"
#include "ui/visible_lines.hpp"

#include <algorithm>

// The bars' canvases hold the clues on the white they are shown on: the bar background where
// a bar is pinned over the grid, and the window's own background where it is not, which is
// the same white.
// The clue bars and the window share one background in every theme (checked by the tests).

namespace {

// Decides which parts of the clue bars must be painted again by comparing a hash of each visible
// line's look with the one recorded at its last painting. Each draw or prepare call first matches
// the caches to the extents, then invalidates the changed lines, and only then lets the tile cache
// work in canvas coordinates. Both bars share one layout record, so a change of layout, or a
// failed draw of either bar, starts both over. set_extents must come before these calls. The top
// bit is set in every look, which keeps a real look apart from the 0 of a line never painted.
constexpr uint64_t painted_bit = uint64_t{1} << 63;

// Fills bits 0 to 23 only, red lowest, which leaves the upper half free for the clue state in
// line_look. The colour (255, 128, 0) gives 255 + 128 * 256 = 33023.
uint64_t packed_rgb(const Color& color) {
    return static_cast<uint64_t>(color.r & 0xFF) | static_cast<uint64_t>(color.g & 0xFF) << 8 |
           static_cast<uint64_t>(color.b & 0xFF) << 16;
}

// Turns a window area into canvas coordinates, given where the canvas starts in the window.
Rect moved(Rect area, Point origin) {
    return {area.x - origin.x, area.y - origin.y, area.width, area.height};
}

} // namespace

PuzzleClueCache::PuzzleClueCache(const Puzzle* puzzle, const PuzzleController* controller,
                                 const PuzzleGridLayout* layout, PuzzleRenderer* painter)
    : puzzle_(puzzle), controller_(controller), layout_(layout), painter_(painter) {}

// Only stores the values; the caches are compared with them at the next draw or prepare call.
void PuzzleClueCache::set_extents(const Extents& extents, bool show_conflicts) {
    extents_ = extents;
    show_conflicts_ = show_conflicts;
}

void PuzzleClueCache::match_clue_caches_to_layout() {
    const Extents& e = extents_;
    // Whatever changes the size or the general look of all clues belongs in this list; what
    // concerns a single line belongs in line_look. The symbol fingerprint goes in as two pieces of
    // 31 bits, each of which fits a non-negative int. The position of the grid is left out, since
    // scrolling moves only the canvas origin and the tiles stay usable.
    const std::vector<int> layout{layout_->cell_size,
                                  e.font_point_size,
                                  e.tallest_column,
                                  e.widest_row,
                                  puzzle_->width(),
                                  puzzle_->height(),
                                  e.spill.x,
                                  e.spill.y,
                                  e.multicolour ? 1 : 0,
                                  e.edge_padding,
                                  static_cast<int>(e.symbols & 0x7FFFFFFF),
                                  static_cast<int>(e.symbols >> 33)};
    if (layout == clue_cache_layout_) {
        return;
    }
    clue_cache_layout_ = layout;
    // The bars' last pixel line towards the grid holds no clue but the grid's outer line,
    // under whatever fill the bar puts there: it is left to the window.
    column_clue_cache_.reset(puzzle_->width() * pitch() + 2 * e.spill.x,
                             e.tallest_column + e.edge_padding - 1);
    row_clue_cache_.reset(e.widest_row + e.edge_padding - 1,
                          puzzle_->height() * pitch() + 2 * e.spill.y);
    // With every look at 0, each line counts as changed when it first comes into view.
    painted_column_looks_.assign(puzzle_->column_clues.size(), 0);
    painted_row_looks_.assign(puzzle_->row_clues.size(), 0);
}

// Everything that decides how one line's clues are drawn, hashed into one number.
uint64_t PuzzleClueCache::line_look(LineOrientation orientation, int index) const {
    // The values are mixed in one after another, so their order counts as well. Anything new that
    // changes how a single line's clues are drawn has to be mixed in here, or the old tiles stay
    // on show.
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
    // A column is compared with the cursor's x, a row with its y. When the cursor moves from
    // column 4 to column 5, both get a new look and are repainted.
    mix(controller_->cursor_shown() && (row ? cursor.y : cursor.x) == index ? 3 : 4);
    return hash | painted_bit;
}

// While the cell size is still on its way to the target, each step would start the caches over, so
// they are not used. The count check keeps the indexes up to width - 1 inside the clue lists and
// the recorded looks.
bool PuzzleClueCache::column_clues_cacheable() const {
    return layout_->cell_size == layout_->target_cell_size &&
           puzzle_->column_clues.size() == static_cast<std::size_t>(puzzle_->width());
}

bool PuzzleClueCache::row_clues_cacheable() const {
    return layout_->cell_size == layout_->target_cell_size &&
           puzzle_->row_clues.size() == static_cast<std::size_t>(puzzle_->height());
}

Point PuzzleClueCache::column_clue_origin(const ClueBars& bars) const {
    return {layout_->left - extents_.spill.x,
            bars.bottom - extents_.tallest_column - extents_.edge_padding};
}

Point PuzzleClueCache::row_clue_origin(const ClueBars& bars) const {
    return {bars.right - extents_.widest_row - extents_.edge_padding,
            layout_->top - extents_.spill.y};
}

// Looks are compared and recorded for the columns in view only. One that changes out of view keeps
// its old record and is caught when it is next in view.
void PuzzleClueCache::invalidate_changed_column_clues(Rect clip) {
    const Point spill = extents_.spill;
    const IndexRange visible_columns = visible_lines(layout_->left, pitch(), spill.x + 1, clip.x,
                                                     clip.x + clip.width, puzzle_->width() - 1);
    for (int column = visible_columns.first; column <= visible_columns.last; ++column) {
        const uint64_t look = line_look(LineOrientation::COLUMN, column);
        if (look != painted_column_looks_[column]) {
            painted_column_looks_[column] = look;
            // The canvas starts one spill left of the first column, so a column's area with the
            // spill on both sides begins at column * pitch. With pitch 20 and spill 3, column 4
            // takes 80 to 105 and overlaps column 5, which begins at 100.
            column_clue_cache_.invalidate(
                {column * pitch(), 0, pitch() + 2 * spill.x, column_clue_cache_.canvas_height()});
        }
    }
}

void PuzzleClueCache::invalidate_changed_row_clues(Rect clip) {
    const Point spill = extents_.spill;
    const IndexRange visible_rows = visible_lines(layout_->top, pitch(), spill.y + 1, clip.y,
                                                  clip.y + clip.height, puzzle_->height() - 1);
    for (int row = visible_rows.first; row <= visible_rows.last; ++row) {
        const uint64_t look = line_look(LineOrientation::ROW, row);
        if (look != painted_row_looks_[row]) {
            painted_row_looks_[row] = look;
            row_clue_cache_.invalidate(
                {0, row * pitch(), row_clue_cache_.canvas_width(), pitch() + 2 * spill.y});
        }
    }
}

bool PuzzleClueCache::draw_columns(Renderer& renderer, Rect clip, const ClueBars& bars,
                                   const TileCache::Painter& paint,
                                   const TileCache::StandIn& stand_in,
                                   TileCache::FrameBudget& budget) {
    if (!column_clues_cacheable()) {
        return false;
    }
    match_clue_caches_to_layout();
    invalidate_changed_column_clues(clip);
    const bool drawn = column_clue_cache_.draw(renderer, moved(clip, column_clue_origin(bars)),
                                               {clip.x, clip.y}, paint, stand_in, budget);
    // Done whether or not the tiles were drawn, so that a caller who then draws the clues itself
    // starts with its own clip and no remembered colour.
    painter_->forget_color();
    renderer.set_clip_rect(clip);
    if (!drawn) {
        // The new looks are recorded already, though their painting failed. An empty layout
        // matches none, so the next use resets the caches and the looks.
        clue_cache_layout_.clear();
    }
    return drawn;
}

// Where the column clues are pinned, rows close beneath them are drawn as they stand, since
// the rows under the bar are left out and those next to it may reach over it: the end of
// that band, or the top of the clip where the bar is not pinned.
int PuzzleClueCache::row_clue_zone_end(Rect clip, const ClueBars& bars) const {
    // Returning the top of the clip makes the directly drawn band empty, and all rows come from
    // the cache.
    if (bars.bottom <= layout_->top) {
        return clip.y;
    }
    // With bottom 100, pitch 20 and spill 3 the band ends at 123. A clip that ends at 80 lies
    // wholly inside the band, and nothing is left for the cache.
    return std::min(clip.y + clip.height, bars.bottom + pitch() + extents_.spill.y);
}

bool PuzzleClueCache::draw_rows(Renderer& renderer, Rect clip, const ClueBars& bars,
                                const TileCache::Painter& paint, const TileCache::StandIn& stand_in,
                                TileCache::FrameBudget& budget,
                                const DirectRowDrawing& draw_directly) {
    if (!row_clues_cacheable()) {
        return false;
    }
    match_clue_caches_to_layout();
    invalidate_changed_row_clues(clip);

    const bool under_pinned_bar = bars.bottom > layout_->top;
    const int zone_end = row_clue_zone_end(clip, bars);
    const Rect cached_part{clip.x, zone_end, clip.width, clip.y + clip.height - zone_end};
    if (under_pinned_bar) {
        const Rect zone{clip.x, clip.y, clip.width, zone_end - clip.y};
        renderer.set_clip_rect(zone);
        // The clip is narrowed first, so that numbers reaching out of the band do not get painted
        // over the cached part below.
        draw_directly(zone);
        renderer.set_clip_rect(clip);
        if (cached_part.height <= 0) {
            return true;
        }
    }

    const bool drawn =
        row_clue_cache_.draw(renderer, moved(cached_part, row_clue_origin(bars)),
                             {cached_part.x, cached_part.y}, paint, stand_in, budget);
    painter_->forget_color();
    renderer.set_clip_rect(clip);
    if (!drawn) {
        clue_cache_layout_.clear();
        // Returning false here would have the caller draw the band a second time, so the remainder
        // is drawn directly and the call reports success.
        if (under_pinned_bar) {
            // The zone is drawn already; the rest goes the direct way.
            renderer.set_clip_rect(cached_part);
            draw_directly(cached_part);
            renderer.set_clip_rect(clip);
            return true;
        }
    }
    return drawn;
}

bool PuzzleClueCache::prepare_one(Renderer& renderer, Rect clip, const ClueBars& bars,
                                  const TileCache::Painter& paint_columns,
                                  const TileCache::Painter& paint_rows) {
    bool made = false;
    if (column_clues_cacheable()) {
        match_clue_caches_to_layout();
        invalidate_changed_column_clues(clip);
        made = column_clue_cache_.prepare_one(renderer, moved(clip, column_clue_origin(bars)),
                                              paint_columns);
    }
    // Rows get their turn only when no column tile was made, which holds a call to one tile. The
    // same band as in draw_rows is left out, since its rows are not taken from tiles.
    if (!made && row_clues_cacheable()) {
        match_clue_caches_to_layout();
        invalidate_changed_row_clues(clip);
        const int zone_end = row_clue_zone_end(clip, bars);
        const Rect cached_part{clip.x, zone_end, clip.width, clip.y + clip.height - zone_end};
        if (cached_part.height > 0) {
            made = row_clue_cache_.prepare_one(renderer, moved(cached_part, row_clue_origin(bars)),
                                               paint_rows);
        }
    }
    painter_->forget_color();
    return made;
}

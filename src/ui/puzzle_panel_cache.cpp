// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/puzzle.hpp"
#include "platform/renderer.hpp"
#include "ui/puzzle_panel.hpp"

#include <algorithm>
#include <utility>

// On a large puzzle each piece takes a good part of a frame: the record of the cells painted
// holds a number for every cell, the likeness is a picture of every cell, and a new tile
// costs the renderer more than a whole frame of copies (more still for the first one it
// ever paints).
bool PuzzlePanel::prepare_drawing(Renderer& renderer, Rect clip) {
    if (!puzzle_ || puzzle_->width() <= 0 || puzzle_->height() <= 0 ||
        grid_.cell_size != grid_.target_cell_size) {
        return true;
    }
    match_color_symbols();
    if (grid_cache_.match_to_layout()) {
        return false;
    }
    const Texture* overview_before = grid_overview_.texture();
    if (!grid_overview_.prepare(renderer)) {
        return false;
    }
    // Handing the likeness to the renderer takes a frame's share: the tiles wait for the next.
    if (grid_overview_.texture() != overview_before) {
        return false;
    }
    // The cells in view are taken as painted by the tiles about to be made, as the first
    // frame would take them.
    const bool made = grid_cache_.prepare_one(renderer, clip, marking_mistakes());
    return !made && !prepare_clue_tile(renderer, clip);
}

// The cached grid layer: cells and grid lines, copied from tiles that are repainted only
// where a cell looks different.
bool PuzzlePanel::draw_cached_grid(Renderer& renderer, Rect clip) {
    return grid_cache_.draw(
        renderer, clip, marking_mistakes(),
        [this](Renderer& target, Rect area) { draw_grid_stand_in(target, area); }, tile_budget_);
}

// The quick likeness of the grid stands in where tiles are still to be made.
void PuzzlePanel::draw_grid_stand_in(Renderer& renderer, Rect area) {
    stand_in_shown_ = true;
    grid_overview_.draw_stand_in(renderer, area, marking_mistakes());
}

void PuzzlePanel::take_overview_picture(GridOverviewPicture prepared) {
    grid_overview_.take_picture(std::move(prepared));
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

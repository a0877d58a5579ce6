// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/puzzle_panel_zoom.hpp"

#include "ui/puzzle_grid_layout.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Moves the cell size between fixed zoom levels and derives the clue font size from it. Zoom steps
// pick a target level, and each animation frame then brings the cell size closer by an amount that
// grows with the elapsed time. The levels are searched by bisection, so zoom_levels must stay in
// ascending order. Nothing is remembered here: the caller keeps both the current size and the
// target.
int zoom_target_after(int current_target, int steps) {
    const int count = static_cast<int>(zoom_levels.size());
    int index =
        static_cast<int>(std::lower_bound(zoom_levels.begin(), zoom_levels.end(), current_target) -
                         zoom_levels.begin());
    const bool between_levels = index == count || zoom_levels[index] != current_target;
    if (steps < 0 && index == 0 && between_levels) {
        // Below the smallest level, as fit may leave it: zooming out keeps the size.
        return current_target;
    }
    // From 30 the search finds 32, so the index drops to 27 and one step in lands on 32.
    if (steps > 0 && between_levels) {
        // The first step in reaches the next larger level.
        --index;
    }
    index = std::clamp(index + steps, 0, count - 1);
    return zoom_levels[index];
}

int nearest_zoom_level(int cell_size) {
    int nearest = zoom_levels.front();
    for (const int level : zoom_levels) {
        if (std::abs(level - cell_size) < std::abs(nearest - cell_size)) {
            nearest = level;
        }
    }
    return nearest;
}

int zoom_step_pixels(uint32_t elapsed_ms) {
    const uint32_t step = elapsed_ms * 500u / 1000u;
    // A 16 ms frame moves 8 pixels; a 1 ms frame rounds down to 0 and is raised to 1.
    return step < 1 ? 1 : static_cast<int>(std::min<uint32_t>(step, 1u << 30));
}

int zoom_cell_size_after(int cell_size, int target, uint32_t elapsed_ms) {
    const int step = zoom_step_pixels(elapsed_ms);
    if (cell_size < target) {
        return std::min(target, cell_size + step);
    }
    return std::max(target, cell_size - step);
}

int clue_point_size(int cell_size, double scale) {
    const int natural = std::max(1, cell_size * 3 / 5);
    const auto scaled = [scale](int size) { return static_cast<int>(std::lround(size * scale)); };
    return cell_size >= scaled(PuzzleGridLayout::smallest_readable_cell_size)
               ? std::max(natural, scaled(smallest_clue_point_size))
               : natural;
}

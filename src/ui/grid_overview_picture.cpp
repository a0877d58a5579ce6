// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/grid_overview_picture.hpp"

#include "ui/grid_thumbnail.hpp"
#include "ui/puzzle_panel_colors.hpp"

// Asks grid_picture for the grid's own width and height, which selects its direct copy of one cell
// to one pixel.
GridOverviewPicture make_grid_overview_picture(const PuzzleGrid& grid) {
    const int columns = static_cast<int>(grid.width());
    const int rows = static_cast<int>(grid.height());
    return {grid_picture(grid, columns, rows, puzzle_panel_colors::background_mixed),
            grid.revision()};
}

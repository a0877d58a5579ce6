// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/puzzle_grid_layout.hpp"

#include "ui/puzzle_panel_zoom.hpp"

#include <algorithm>
#include <cmath>

// The extra pixel steps past the grid line that each pitch begins with. With 32-pixel cells the
// pitch is 33, so column 2 covers left + 67 to left + 98 and the next line lies at left + 99.
Rect PuzzleGridLayout::cell_rect(int column, int row) const {
    return {left + column * pitch() + 1, top + row * pitch() + 1, cell_size, cell_size};
}

Point PuzzleGridLayout::cell_centre(int column, int row) const {
    const Rect square = cell_rect(column, row);
    return {square.x + square.width / 2, square.y + square.height / 2};
}

// A grid line's pixel counts to the cell before it: at pitch 33, left + 33 gives column 0 and left
// + 34 column 1. The outer max also turns the -1 of an empty grid into 0.
Point PuzzleGridLayout::cell_at(Point point, int columns, int rows) const {
    const int column =
        point.x < left + 1 ? 0 : std::min((point.x - left - 1) / pitch(), columns - 1);
    const int row = point.y < top + 1 ? 0 : std::min((point.y - top - 1) / pitch(), rows - 1);
    return {std::max(column, 0), std::max(row, 0)};
}

double PuzzleGridLayout::column_at(int window_x) const {
    return static_cast<double>(window_x - left) / pitch();
}

double PuzzleGridLayout::row_at(int window_y) const {
    return static_cast<double>(window_y - top) / pitch();
}

// Rounding rather than truncating gives back the exact pixel when a position from column_at or
// row_at has lost a little in the division.
Point PuzzleGridLayout::window_point_of(double column, double row) const {
    return {left + static_cast<int>(std::lround(column * pitch())),
            top + static_cast<int>(std::lround(row * pitch()))};
}

void PuzzleGridLayout::zoom_by(int steps, Point anchor) {
    target_cell_size = zoom_target_after(target_cell_size, steps);
    zoom_anchor = anchor;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/geometry.hpp"

// Where a puzzle's grid lies in the window and at what zoom: the cell size, the size and the
// window point the zoom animation moves towards and around, the grid's top-left grid line,
// and the mapping between window points and cells. Cells are cell_size pixels square with
// one-pixel grid lines between them.
struct PuzzleGridLayout {
    static constexpr int default_cell_size = 32;
    // Below this cell size clue numbers and blank marks are unreadable dots.
    static constexpr int smallest_readable_cell_size = 12;

    int cell_size = default_cell_size;
    int target_cell_size = default_cell_size;
    Point zoom_anchor;
    // The window coordinates of the grid's left and top grid lines.
    int left = 0;
    int top = 0;

    // From one grid line to the next.
    int pitch() const { return cell_size + 1; }
    Point origin() const { return {left, top}; }
    void move_by(int dx, int dy) {
        left += dx;
        top += dy;
    }

    // The cell's square inside the grid lines.
    Rect cell_rect(int column, int row) const;
    Point cell_centre(int column, int row) const;
    // The column and row under a window point, clamped into a grid of that many cells.
    Point cell_at(Point point, int columns, int rows) const;
    // The grid position of a window point, in cells and fractions of a cell from the grid's
    // top-left line; window_point_of is its inverse.
    double column_at(int window_x) const;
    double row_at(int window_y) const;
    Point window_point_of(double column, double row) const;

    // Moves the zoom target by zoom-table steps (positive: larger cells) around the anchor.
    void zoom_by(int steps, Point anchor);
};

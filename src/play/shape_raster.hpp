// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "play/drawing_tool.hpp"
#include "play/grid_point.hpp"

#include <vector>

// Integer rasterisers for the editor's shape tools. Each returns the grid cells
// (column, row) of the shape in the order they are produced, duplicates included,
// and may reach outside the grid: callers keep the cells that lie inside.

// Bresenham's all-octant line from start to end, both included.
std::vector<GridPoint> rasterize_line(GridPoint start, GridPoint end);

// The outline of the rectangle spanned by two corner cells; corners appear twice.
std::vector<GridPoint> rasterize_rectangle(GridPoint corner_a, GridPoint corner_b);

// The outline of the ellipse inscribed in the rectangle spanned by two corner cells.
std::vector<GridPoint> rasterize_ellipse(GridPoint corner_a, GridPoint corner_b);

// The cells of the shape drawn with a tool; tools that draw no shape give none.
std::vector<GridPoint> rasterize_shape(DrawingTool tool, GridPoint start, GridPoint end);

#pragma once

#include "platform/geometry.hpp"

#include <vector>

// Integer rasterisers for the editor's shape tools. Each returns the grid cells
// (column, row) of the shape in the order they are produced, duplicates included,
// and may reach outside the grid: callers keep the cells that lie inside.

// Bresenham's all-octant line from start to end, both included.
std::vector<Point> rasterize_line(Point start, Point end);

// The outline of the rectangle spanned by two corner cells; corners appear twice.
std::vector<Point> rasterize_rectangle(Point corner_a, Point corner_b);

// The outline of the ellipse inscribed in the rectangle spanned by two corner cells.
std::vector<Point> rasterize_ellipse(Point corner_a, Point corner_b);

// The editor's drawing tools, as the puzzle panel numbers them.
enum DrawingTool : int {
    TOOL_PENCIL = 0,
    TOOL_LINE = 1,
    TOOL_RECTANGLE = 2,
    TOOL_ELLIPSE = 3,
    TOOL_FLOOD_FILL = 4
};

// The cells of the shape drawn with a tool; tools that draw no shape give none.
std::vector<Point> rasterize_shape(int tool, Point start, Point end);

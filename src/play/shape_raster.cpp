// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/shape_raster.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

// Turns two grid points into the cells of a line, a rectangle outline or an ellipse outline, using
// integer steps only. rasterize_shape picks the routine for the tool; the routines share no state,
// and each builds a fresh list. Nothing is clipped to a grid, so points outside one yield cells
// outside it. The rectangle and ellipse lists can name a cell more than once.
std::vector<GridPoint> rasterize_line(GridPoint start, GridPoint end) {
    std::vector<GridPoint> cells;
    int x = start.x;
    int y = start.y;
    const int dx = std::abs(end.x - x);
    const int dy = -std::abs(end.y - y);
    const int sx = end.x > x ? 1 : -1;
    const int sy = end.y > y ? 1 : -1;
    int error = dx + dy;
    while (true) {
        cells.push_back({x, y});
        if (x == end.x && y == end.y) {
            break;
        }
        // Taken before either step so both tests see the same error; when both pass, the move is
        // diagonal. From (0,0) to (3,1) the cells are (0,0), (1,0), (2,1), (3,1).
        const int twice_error = 2 * error;
        if (twice_error >= dy) {
            error += dy;
            x += sx;
        }
        if (twice_error <= dx) {
            error += dx;
            y += sy;
        }
    }
    return cells;
}

std::vector<GridPoint> rasterize_rectangle(GridPoint corner_a, GridPoint corner_b) {
    std::vector<GridPoint> cells;
    const int sx = corner_b.x >= corner_a.x ? 1 : -1;
    const int sy = corner_b.y >= corner_a.y ? 1 : -1;
    // The exit test follows the pushes, so the far column is included and equal corners still
    // yield their cell.
    for (int x = corner_a.x;; x += sx) {
        cells.push_back({x, corner_a.y});
        cells.push_back({x, corner_b.y});
        if (x == corner_b.x) {
            break;
        }
    }
    for (int y = corner_a.y;; y += sy) {
        cells.push_back({corner_a.x, y});
        cells.push_back({corner_b.x, y});
        if (y == corner_b.y) {
            break;
        }
    }
    return cells;
}

std::vector<GridPoint> rasterize_ellipse(GridPoint corner_a, GridPoint corner_b) {
    std::vector<GridPoint> cells;
    // 64-bit: the pointer may lie far outside the grid, and the error terms grow with a²b².
    int64_t x0 = corner_a.x;
    int64_t y0 = corner_a.y;
    int64_t x1 = corner_b.x;
    int64_t y1 = corner_b.y;
    const int64_t a = std::abs(x1 - x0);
    const int64_t b = std::abs(y1 - y0);
    const int64_t b1 = b & 1;
    int64_t dx = 4 * (1 - a) * b * b;
    int64_t dy = 4 * (b1 + 1) * a * a;
    int64_t err = dx + dy + b1 * a * a;
    if (x0 > x1) {
        x0 = x1;
        x1 += a;
    }
    y0 = std::min(y0, y1);
    // Starts at the middle and works outwards. An odd b has two middle rows: rows 0 to 3 give b =
    // 3, y0 = 2, y1 = 1.
    y0 += (b + 1) / 2;
    y1 = y0 - b1;
    const int64_t a8 = 8 * a * a;
    const int64_t b8 = 8 * b * b;
    auto emit = [&cells](int64_t x, int64_t y) {
        cells.push_back({static_cast<int32_t>(x), static_cast<int32_t>(y)});
    };
    do {
        emit(x1, y0);
        emit(x0, y0);
        emit(x0, y1);
        emit(x1, y1);
        const int64_t e2 = 2 * err;
        if (e2 <= dy) {
            y0++;
            y1--;
            dy += a8;
            err += dy;
        }
        // Rereads err because the row step above may have changed it, while e2 keeps the earlier
        // value.
        if (e2 >= dx || 2 * err > dy) {
            x0++;
            x1--;
            dx += b8;
            err += dx;
        }
    } while (x0 <= x1);
    // Flat ellipses end before reaching their tips; finish them with vertical runs.
    while (y0 - y1 < b) {
        emit(x0 - 1, y0);
        emit(x1 + 1, y0);
        y0++;
        emit(x0 - 1, y1);
        emit(x1 + 1, y1);
        y1--;
    }
    return cells;
}

// Tools without a two-point shape get an empty list.
std::vector<GridPoint> rasterize_shape(DrawingTool tool, GridPoint start, GridPoint end) {
    switch (tool) {
    case TOOL_LINE:
        return rasterize_line(start, end);
    case TOOL_RECTANGLE:
        return rasterize_rectangle(start, end);
    case TOOL_ELLIPSE:
        return rasterize_ellipse(start, end);
    default:
        return {};
    }
}

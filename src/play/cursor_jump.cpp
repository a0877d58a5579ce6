// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/cursor_jump.hpp"

#include "model/puzzle_grid.hpp"

#include <functional>
#include <optional>

namespace {

bool in_grid(const PuzzleGrid& grid, GridPoint cell) {
    return cell.x >= 0 && cell.y >= 0 && cell.x < static_cast<int>(grid.width()) &&
           cell.y < static_cast<int>(grid.height());
}

GridPoint step(GridPoint cell, int dx, int dy) {
    return {cell.x + dx, cell.y + dy};
}

// The first cell ahead of from that starts a stretch: wanted, while the cell before it is not
// part of the same stretch.
std::optional<GridPoint> first_start(const PuzzleGrid& grid, GridPoint from, int dx, int dy,
                                     const std::function<bool(const Cell&, const Cell&)>& starts) {
    for (GridPoint before = from, at = step(from, dx, dy); in_grid(grid, at);
         before = at, at = step(at, dx, dy)) {
        if (starts(grid.at(before.x, before.y), grid.at(at.x, at.y))) {
            return at;
        }
    }
    return std::nullopt;
}

} // namespace

GridPoint cursor_jump_target(const PuzzleGrid& grid, GridPoint from, int dx, int dy) {
    if (!in_grid(grid, from) || (dx == 0 && dy == 0)) {
        return from;
    }
    const auto unknown_stretch = [](const Cell& before, const Cell& at) {
        return at.is_unknown() && !before.is_unknown();
    };
    if (const auto found = first_start(grid, from, dx, dy, unknown_stretch)) {
        return *found;
    }
    // Blocks of two colours may touch: a change of colour starts a block too.
    const auto block = [](const Cell& before, const Cell& at) {
        return at.is_filled() && (!before.is_filled() || before.color != at.color);
    };
    if (const auto found = first_start(grid, from, dx, dy, block)) {
        return *found;
    }
    GridPoint last = from;
    while (in_grid(grid, step(last, dx, dy))) {
        last = step(last, dx, dy);
    }
    return last;
}

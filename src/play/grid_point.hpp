// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A cell position (column x, row y). Strokes and shapes may reach outside the grid, so any
// value is allowed; callers keep the positions that lie inside.
struct GridPoint {
    int x = 0;
    int y = 0;

    friend constexpr bool operator==(const GridPoint&, const GridPoint&) = default;
};

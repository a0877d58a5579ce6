// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/cell.hpp"

#include <cstdint>
#include <vector>

// A stretch of consecutive equal cells (state and all colour components) in row-major order.
struct GridRun {
    Cell cell;
    int count = 0;

    friend bool operator==(const GridRun&, const GridRun&) = default;
};

// Run-length copy of a grid's cells, for undo and for the solver's saved positions.
struct GridSnapshot {
    std::vector<GridRun> runs;
    uint32_t width = 0;
    uint32_t rows = 0;

    friend bool operator==(const GridSnapshot&, const GridSnapshot&) = default;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/puzzle_grid.hpp"

#include <cstdint>
#include <vector>

// How far every cell of a grid is through its appearance animation, a byte a cell: the
// age in milliseconds, settled from settled_age on, and the state (a CellState) it changed
// from. A plain value, so that a large puzzle's can be made on the thread that reads it.
struct CellAnimations {
    static constexpr int settled_age = 100;

    std::vector<uint8_t> ages;
    std::vector<uint8_t> previous_states;
    // Some cell is younger than settled_age.
    bool any_young = false;

    // Cells that are already filled or blank play their animation once; unknown ones have
    // nothing to show, and a new puzzle needs no frames for them.
    static CellAnimations starting(const PuzzleGrid& grid);
};

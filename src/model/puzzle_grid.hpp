#pragma once

#include <cstdint>
#include <vector>

#include "model/cell.hpp"
#include "model/grid_snapshot.hpp"

// The cells of a puzzle, row by row (row 0 first, left to right). The height is derived.
struct PuzzleGrid {
    std::vector<Cell> cells;
    uint32_t width = 0;

    PuzzleGrid() = default;
    // width x height unknown cells.
    PuzzleGrid(uint32_t grid_width, uint32_t grid_height);

    uint32_t height() const;

    // Only the row-major index y * width + x is checked, so an x beyond the width addresses
    // a cell of a later row. Throws std::out_of_range outside the cells.
    Cell& at(int x, int y);
    const Cell& at(int x, int y) const;

    GridSnapshot snapshot() const;

    friend bool operator==(const PuzzleGrid&, const PuzzleGrid&) = default;
};

#pragma once

#include "model/cell.hpp"
#include "model/grid_snapshot.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

// The cells of a puzzle, row by row (row 0 first, left to right). The height is derived.
struct PuzzleGrid {
    std::vector<Cell> cells;
    uint32_t width = 0;

    PuzzleGrid() = default;
    // width x height unknown cells.
    PuzzleGrid(uint32_t grid_width, uint32_t grid_height);

    uint32_t height() const { return width == 0 ? 0 : static_cast<uint32_t>(cells.size() / width); }

    // Only the row-major index y * width + x is checked, so an x beyond the width addresses
    // a cell of a later row. Throws std::out_of_range outside the cells.
    Cell& at(int x, int y) { return cells[checked_index(x, y)]; }
    const Cell& at(int x, int y) const { return cells[checked_index(x, y)]; }

    GridSnapshot snapshot() const;

    friend bool operator==(const PuzzleGrid&, const PuzzleGrid&) = default;

private:
    std::size_t checked_index(int x, int y) const {
        const int64_t index = static_cast<int64_t>(y) * width + x;
        if (index < 0 || static_cast<uint64_t>(index) >= cells.size()) {
            throw_invalid_cell();
        }
        return static_cast<std::size_t>(index);
    }
    [[noreturn]] static void throw_invalid_cell();
};

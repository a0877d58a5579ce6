// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/cell.hpp"
#include "model/grid_snapshot.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The cells of a puzzle, row by row (row 0 first, left to right). The height is derived.
//
// Every change of the cells takes a new revision number, unique across all grids of the
// process, so two grids with the same revision show the same cells (a copy keeps its
// original's revision). Pictures of the grid compare revisions instead of cells to tell when
// they are out of date. The cells are only writable through the functions below, which is
// what keeps the revision honest.
class PuzzleGrid {
public:
    PuzzleGrid() = default;
    // width x height unknown cells.
    PuzzleGrid(uint32_t grid_width, uint32_t grid_height);
    // The cells row by row. Throws std::invalid_argument when their number is not a whole
    // number of rows (a zero width takes no cells).
    PuzzleGrid(uint32_t grid_width, std::vector<Cell> grid_cells);

    uint32_t width() const { return width_; }
    uint32_t height() const {
        return width_ == 0 ? 0 : static_cast<uint32_t>(cells_.size() / width_);
    }
    const std::vector<Cell>& cells() const { return cells_; }
    uint64_t revision() const { return revision_; }

    // Only the row-major index y * width + x is checked, so an x beyond the width addresses
    // a cell of a later row. Throws std::out_of_range outside the cells.
    const Cell& at(int x, int y) const { return cells_[checked_index(x, y)]; }
    // Checked as at; takes a new revision only when the cell changes.
    void set(int x, int y, const Cell& cell);
    // Every cell, writable, for changes of many cells at once. Takes a new revision now, so
    // the writes belong before the revision is next read.
    std::span<Cell> edit_cells();

    GridSnapshot snapshot() const;

    // Equal cells are equal grids, whatever their revisions.
    friend bool operator==(const PuzzleGrid& a, const PuzzleGrid& b) {
        return a.width_ == b.width_ && a.cells_ == b.cells_;
    }

private:
    std::size_t checked_index(int x, int y) const {
        const int64_t index = static_cast<int64_t>(y) * width_ + x;
        if (index < 0 || static_cast<uint64_t>(index) >= cells_.size()) {
            throw_invalid_cell();
        }
        return static_cast<std::size_t>(index);
    }
    [[noreturn]] static void throw_invalid_cell();

    std::vector<Cell> cells_;
    uint32_t width_ = 0;
    // Zero only for a default-constructed grid.
    uint64_t revision_ = 0;
};

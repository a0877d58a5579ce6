// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/puzzle_grid.hpp"

#include <atomic>
#include <cstdint>
#include <stdexcept>

namespace {

// Shared by all grids, so that grids changed apart never meet on the same number.
uint64_t new_revision() {
    // Relaxed ordering is enough because only the number's uniqueness matters, and fetch_add gives
    // that in one atomic step. Adding 1 makes the first number 1, which leaves 0 to
    // default-constructed grids.
    static std::atomic<uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace

void PuzzleGrid::throw_invalid_cell() {
    throw std::out_of_range("PuzzleGrid::at: attempted to access invalid puzzle cell");
}

// The product is taken in size_t, so where that has 64 bits a large width times height does not
// wrap at 32.
PuzzleGrid::PuzzleGrid(uint32_t grid_width, uint32_t grid_height)
    : PuzzleGrid(grid_width,
                 std::vector<Cell>(static_cast<std::size_t>(grid_width) * grid_height)) {}

PuzzleGrid::PuzzleGrid(uint32_t grid_width, std::vector<Cell> grid_cells)
    : cells_(std::move(grid_cells)), width_(grid_width), revision_(new_revision()) {
    // Width 0 is tested apart because a remainder by zero is undefined. Five cells at width 2
    // leave remainder 1 and throw.
    if (width_ == 0 ? !cells_.empty() : cells_.size() % width_ != 0) {
        throw std::invalid_argument("PuzzleGrid: the cells do not fill whole rows");
    }
}

void PuzzleGrid::set(int x, int y, const Cell& cell) {
    Cell& target = cells_[checked_index(x, y)];
    if (!(target == cell)) {
        target = cell;
        revision_ = new_revision();
    }
}

std::span<Cell> PuzzleGrid::edit_cells() {
    revision_ = new_revision();
    return cells_;
}

GridSnapshot PuzzleGrid::snapshot() const {
    GridSnapshot result;
    result.width = width_;
    result.rows = height();
    for (const Cell& cell : cells_) {
        // Runs continue across row ends: at width 2 the cells A A A B become A three times, then B
        // once.
        if (result.runs.empty() || !(result.runs.back().cell == cell)) {
            result.runs.push_back(GridRun{cell, 0});
        }
        ++result.runs.back().count;
    }
    return result;
}

#include "model/puzzle_grid.hpp"

#include <cstdint>
#include <stdexcept>

namespace {

const char* const invalid_cell_message = "PuzzleGrid::at: attempted to access invalid puzzle cell";

std::size_t checked_index(int x, int y, uint32_t width, std::size_t cell_count) {
    int64_t index = static_cast<int64_t>(y) * width + x;
    if (index < 0 || static_cast<uint64_t>(index) >= cell_count) {
        throw std::out_of_range(invalid_cell_message);
    }
    return static_cast<std::size_t>(index);
}

} // namespace

PuzzleGrid::PuzzleGrid(uint32_t grid_width, uint32_t grid_height)
    : cells(static_cast<std::size_t>(grid_width) * grid_height), width(grid_width) {}

uint32_t PuzzleGrid::height() const {
    if (width == 0) {
        return 0;
    }
    return static_cast<uint32_t>(cells.size() / width);
}

Cell& PuzzleGrid::at(int x, int y) { return cells[checked_index(x, y, width, cells.size())]; }

const Cell& PuzzleGrid::at(int x, int y) const {
    return cells[checked_index(x, y, width, cells.size())];
}

GridSnapshot PuzzleGrid::snapshot() const {
    GridSnapshot result;
    result.width = width;
    result.rows = height();
    for (const Cell& cell : cells) {
        if (result.runs.empty() || !(result.runs.back().cell == cell)) {
            result.runs.push_back(GridRun{cell, 0});
        }
        ++result.runs.back().count;
    }
    return result;
}

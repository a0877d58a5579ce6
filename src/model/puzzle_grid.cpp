#include "model/puzzle_grid.hpp"

#include <cstdint>
#include <stdexcept>

void PuzzleGrid::throw_invalid_cell() {
    throw std::out_of_range("PuzzleGrid::at: attempted to access invalid puzzle cell");
}

PuzzleGrid::PuzzleGrid(uint32_t grid_width, uint32_t grid_height)
    : cells(static_cast<std::size_t>(grid_width) * grid_height), width(grid_width) {}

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

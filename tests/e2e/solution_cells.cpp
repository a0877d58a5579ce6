// SPDX-License-Identifier: GPL-3.0-or-later
#include "solution_cells.hpp"

#include "solver/solver.hpp"

#include <cstddef>

std::vector<Point> solution_cells(const Puzzle& puzzle) {
    // The caller's puzzle keeps its cells; the solver fills this cleared copy, which is read
    // afterwards.
    Puzzle copy = puzzle;
    copy.clear_cells();
    Solver solver(copy);
    while (!solver.step()) {
    }
    std::vector<Point> cells;
    for (int y = 0; y < copy.height(); ++y) {
        for (int x = 0; x < copy.width(); ++x) {
            // Cells lie row by row: with a width of 5, (2, 1) is at index 7.
            if (copy.grid.cells()[static_cast<std::size_t>(y) * copy.width() + x].is_filled()) {
                cells.push_back({x, y});
            }
        }
    }
    return cells;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/line_conflicts.hpp"

#include "model/puzzle.hpp"
#include "model/puzzle_line.hpp"
#include "solver/line_deduction.hpp"

#include <cstddef>

namespace {

// Read straight from the grid: a large puzzle without progress has millions of cells to look
// at before it is known that no line needs deducing.
bool has_known_cell(const Puzzle& puzzle, LineOrientation orientation, int index) {
    const std::vector<Cell>& cells = puzzle.grid.cells();
    const std::size_t width = puzzle.grid.width();
    const bool row = orientation == LineOrientation::ROW;
    const std::size_t length = row ? width : puzzle.grid.height();
    const std::size_t start = row ? static_cast<std::size_t>(index) * width : index;
    // Cells are stored row by row: in a grid 5 wide, column 2 is read at indices 2, 7, 12 and so
    // on.
    const std::size_t stride = row ? 1 : width;
    for (std::size_t i = 0; i < length; ++i) {
        if (cells[start + i * stride].state != CellState::UNKNOWN) {
            return true;
        }
    }
    return false;
}

} // namespace

bool line_has_conflict(Puzzle& puzzle, LineOrientation orientation, int index,
                       ExactLineSolver& scratch) {
    const bool row = orientation == LineOrientation::ROW;
    // An index outside the puzzle reports no conflict, so a caller may pass one left from an
    // earlier size.
    if (index < 0 || index >= (row ? puzzle.height() : puzzle.width())) {
        return false;
    }
    const bool solved =
        row ? puzzle.solved_rows.count(index) > 0 : puzzle.solved_columns.count(index) > 0;
    if (solved || !has_known_cell(puzzle, orientation, index)) {
        return false;
    }
    // Deduction is the costly step, so it runs only for lines that passed the tests above.
    return !deduce_line(PuzzleLine{&puzzle, index, orientation}, scratch).has_value();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/cell.hpp"
#include "model/clue.hpp"
#include "model/line_orientation.hpp"

struct Puzzle;

// One row or column of a puzzle; the puzzle is borrowed. Position i runs from the left of a
// row or the top of a column.
struct PuzzleLine {
    Puzzle* puzzle = nullptr;
    int index = 0;
    LineOrientation orientation = LineOrientation::ROW;

    int length() const;
    const Cell& cell(int i) const;
    // Throws std::out_of_range when index is beyond the puzzle's clue lists.
    ClueList& clues() const;
    bool is_satisfied() const;
};

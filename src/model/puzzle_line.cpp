// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/puzzle_line.hpp"

#include "model/clues.hpp"
#include "model/puzzle.hpp"

// Reads one line through its borrowed puzzle, which must be set before any call. Position i
// becomes x in a row and y in a column, while index supplies the other coordinate.
int PuzzleLine::length() const {
    return orientation == LineOrientation::ROW ? puzzle->width() : puzzle->height();
}

const Cell& PuzzleLine::cell(int i) const {
    return orientation == LineOrientation::ROW ? puzzle->grid.at(i, index)
                                               : puzzle->grid.at(index, i);
}

ClueList& PuzzleLine::clues() const {
    return puzzle->clues(orientation, index);
}

bool PuzzleLine::is_satisfied() const {
    return line_matches_clues(puzzle->grid, orientation, index, clues());
}

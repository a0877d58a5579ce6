// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "play/grid_point.hpp"

class PuzzleGrid;

// Where Ctrl and an arrow key take the cursor from a cell, one step being (dx, dy) along its
// row or column: to the first cell of the next stretch of unknown cells, skipping the
// stretch the cursor stands in; where no unknown cell is left ahead, to the first cell of
// the next block of filled cells (one colour), skipping the block the cursor stands in;
// where neither is left, to the last cell of the line. The cell itself at the line's end.
GridPoint cursor_jump_target(const PuzzleGrid& grid, GridPoint from, int dx, int dy);

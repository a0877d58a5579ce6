// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/color_palette.hpp"
#include "model/puzzle_grid.hpp"

#include <iosfwd>

// A grid as rows of symbol characters between '|': the palette symbol of a filled cell's
// colour, a space for a blank cell and the background's symbol for an unknown cell.
void write_grid(std::ostream& out, const PuzzleGrid& grid, const ColorPalette& palette);
// Reads rows while the next character is '|'. Throws InvalidPuzzleFile when the rows are of
// unequal length or the grid is larger than the puzzle size limit.
void read_grid(std::istream& in, PuzzleGrid& grid, const ColorPalette& palette);

// The same, preceded by the grid's own palette as lines "<symbol>=RRGGBB".
void write_grid_block(std::ostream& out, const PuzzleGrid& grid);
void read_grid_block(std::istream& in, PuzzleGrid& grid);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/color_palette.hpp"

#include <string>

// The largest width and height any reader accepts. Real puzzles stay far below it; the limit
// keeps a damaged or hostile file from asking for gigabytes of cells.
inline constexpr int max_puzzle_side = 1024;

// Throws InvalidPuzzleFile "<where>: puzzle <what> exceeds the limit of 1024" when the value
// is above the limit, and "<where>: invalid puzzle <what>" when it is negative.
void check_puzzle_side(long long value, const std::string& where, const std::string& what);

// Throws InvalidPuzzleFile "<where>: too many colors" when the palette has more colours than
// a puzzle may: max_palette_colors besides the background, and the built-in black that a
// file need not use. Called after every colour a reader adds, it also keeps a table of
// thousands of lines from costing time quadratic in its length. (read_puzzle refuses more
// than max_palette_colors colours in the clues.)
void check_palette_size(const ColorPalette& palette, const std::string& where);

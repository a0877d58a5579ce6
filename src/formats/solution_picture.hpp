// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/puzzle_grid.hpp"

#include <iosfwd>
#include <optional>
#include <string>

// A solved grid as a picture, one pixel per cell: filled cells in their colours, every other
// cell white.
enum class PictureFormat {
    PBM, // black and white only
    PNG,
};

// The picture format of a path by its extension (".pbm", ".png", case-insensitively);
// nothing for other paths.
std::optional<PictureFormat> picture_format_of(const std::string& path);

// Writes the grid in the format. A .pbm holds one colour: a grid whose filled cells have
// more than one colour is refused with UnsupportedFeature. A grid without cells is refused
// with std::invalid_argument.
void write_solution_picture(std::ostream& out, const PuzzleGrid& grid, PictureFormat format);

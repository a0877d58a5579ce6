// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/puzzle_grid.hpp"
#include "platform/pixel_image.hpp"

#include <cstdint>

// The puzzle panel's likeness of a grid, at one pixel per cell, with the revision of the
// cells it shows. Making one touches no renderer, so a large puzzle's can be made on the
// thread that reads it.
struct GridOverviewPicture {
    PixelImage picture;
    uint64_t revision = 0;
};

GridOverviewPicture make_grid_overview_picture(const PuzzleGrid& grid);

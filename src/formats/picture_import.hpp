// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/puzzle.hpp"
#include "model/rgba_image.hpp"

// Turning a picture into a puzzle whose solution is the picture.
struct PictureImportSettings {
    static constexpr int min_colors = 1;
    static constexpr int max_colors = 8;

    int width = 0;  // columns of the puzzle
    int height = 0; // rows of the puzzle
    int colors = 1; // colours besides the background; 1 gives a black-and-white puzzle
};

// The puzzle size for a picture when none is asked for: the picture's own size, shrunk to
// at most max_side cells on the longer side with the proportions kept.
PictureImportSettings default_import_settings(const RgbaImage& image, int max_side = 50);

// Scales the picture to the puzzle size (each cell the average of the pixels it covers),
// then quantises: every cell takes the nearest of the background white and at most
// `colors` colours chosen to fit the picture. Cells that are mostly transparent are
// background. The cells of the result hold the picture and its clues describe it. Throws
// std::invalid_argument for an empty picture or settings out of range.
Puzzle puzzle_from_picture(const RgbaImage& image, const PictureImportSettings& settings);

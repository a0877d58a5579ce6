// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "generate/random_source.hpp"

#include <cstdint>
#include <vector>

// A drawing on the grid of a puzzle to be: every cell 0 (blank) or a colour number from 1.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> cells; // row by row

    Picture() = default;
    Picture(int picture_width, int picture_height)
        : width(picture_width), height(picture_height),
          cells(static_cast<std::size_t>(picture_width) * picture_height, 0) {}

    std::uint8_t at(int x, int y) const { return cells[static_cast<std::size_t>(y) * width + x]; }
    std::uint8_t& at(int x, int y) { return cells[static_cast<std::size_t>(y) * width + x]; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    bool filled(int x, int y) const { return inside(x, y) && at(x, y) != 0; }
};

// The kinds of shape drawn: one smooth blob, a figure with mirror symmetry, and an outline.
enum class PictureStyle { blob, symmetric, outline };

// A shape a person might draw, in `colors` colours (1 to 4) in smooth regions: soft bumps
// added up and cut at a level that fills between about 40 % and 60 % of the cells. Detail
// from 0 (one big round shape) to 3 (many small parts, dents and thin lines) sets how many
// blocks a row or column tends to have. Only whole-number arithmetic, so a seed draws the
// same picture everywhere.
Picture draw_picture(int width, int height, int colors, int detail, RandomSource& random);
Picture draw_picture(int width, int height, int colors, int detail, PictureStyle style,
                     RandomSource& random);

// The share of cells that are filled, in percent.
int fill_percent(const Picture& picture);
// Filled cells without a filled neighbour to the left, right, above or below.
int isolated_cells(const Picture& picture);
int filled_cells(const Picture& picture);

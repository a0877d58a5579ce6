// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/color.hpp"

#include <cstddef>
#include <vector>

// An opaque picture in memory, row by row from the top-left pixel; what a renderer turns
// into a texture.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<Color> pixels;

    PixelImage() = default;
    PixelImage(int image_width, int image_height, Color fill)
        : width(image_width), height(image_height),
          pixels(static_cast<std::size_t>(image_width) * image_height, fill) {}

    Color& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const Color& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

// One pixel: red, green, blue and opacity (0 transparent, 255 opaque).
struct RgbaPixel {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;
    friend bool operator==(const RgbaPixel&, const RgbaPixel&) = default;
};

// A picture as plain pixels, row by row from the top.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<RgbaPixel> pixels;

    const RgbaPixel& at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

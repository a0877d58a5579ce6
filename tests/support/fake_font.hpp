// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/font.hpp"

#include <string>

// A font whose every byte is glyph_width pixels wide and whose lines are line_height high,
// so that layouts can be computed by hand.
class FakeFont : public Font {
public:
    explicit FakeFont(int glyph_width = 10, int line_height = 20)
        : glyph_width(glyph_width), line_height(line_height) {}

    void text_size(const std::string& text, int* width, int* height) override;
    // Sizes follow the point size: glyphs half as wide as the size, lines as high as it.
    void resize(int point_size) override;

    int glyph_width;
    int line_height;
    int point_size = 0;
    int resize_count = 0;
};

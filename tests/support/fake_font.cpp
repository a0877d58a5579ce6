// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fake_font.hpp"

// Measures text by arithmetic, counting bytes and not characters; a null output pointer skips that
// measure.
void FakeFont::text_size(const std::string& text, int* width, int* height) {
    if (width) {
        *width = static_cast<int>(text.size()) * glyph_width;
    }
    if (height) {
        *height = line_height;
    }
}

void FakeFont::resize(int new_point_size) {
    point_size = new_point_size;
    // Point size 1 halves to 0, so the width is held at 1 or more.
    glyph_width = new_point_size / 2 > 0 ? new_point_size / 2 : 1;
    line_height = new_point_size;
    resize_count += 1;
}

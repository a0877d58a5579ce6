// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/font.hpp"

// Measures "0" and reports the whole line, starting at 0; a failed measurement gives height 0.
void Font::digit_extent(int* top, int* height) {
    int line_height = 0;
    text_size("0", nullptr, &line_height);
    if (top) {
        *top = 0;
    }
    if (height) {
        *height = line_height;
    }
}

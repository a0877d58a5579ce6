// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class Font {
public:
    virtual ~Font() = default;
    // Size of one line of UTF-8 text; either output may be null. On failure the outputs stay
    // untouched.
    virtual void text_size(const std::string& text, int* width, int* height) = 0;
    // Size of the text broken into lines at spaces and newlines to fit wrap_width.
    virtual void wrapped_text_size(std::string text, int wrap_width, int* width, int* height);
    virtual void resize(int point_size) = 0;
    // Where digits lie in a line of text: how far below the line's top they begin, and how
    // tall they are. By default the whole line.
    virtual void digit_extent(int* top, int* height);
    // Point sizes up to this one are hinted hard onto the pixel grid (as for monochrome
    // screens), for small numbers that must read at a glance; larger ones keep the usual
    // hinting. 0: none.
    virtual void set_crisp_up_to(int /*point_size*/) {}
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fitted_text.hpp"

#include "platform/font.hpp"
#include "ui/utf8.hpp"

#include <vector>

namespace {

// Shortens a text to a pixel width by measuring it with the font and cutting it between whole
// characters, with this ellipsis in UTF-8 put after the cut.
const std::string ellipsis = "\xE2\x80\xA6";

int width_of(Font& font, const std::string& text) {
    int width = 0;
    font.text_size(text, &width, nullptr);
    return width;
}

} // namespace

std::string fitted_text(Font& font, const std::string& text, int max_width) {
    if (width_of(font, text) <= max_width) {
        return text;
    }
    std::vector<std::size_t> boundaries{0};
    for (std::size_t at = 0; at < text.size();) {
        at = next_character(text, at);
        boundaries.push_back(at);
    }
    // Bisect on whole characters for the longest start that fits with the ellipsis.
    std::size_t low = 0;
    std::size_t high = boundaries.size() - 1;
    while (low < high) {
        // Rounded up so that the range shrinks each time: with low 3 and high 4, rounding down
        // would give 3 again and never end.
        const std::size_t middle = (low + high + 1) / 2;
        if (width_of(font, text.substr(0, boundaries[middle]) + ellipsis) <= max_width) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    // With low at 0 this is the ellipsis alone, whose own width is not checked.
    return text.substr(0, boundaries[low]) + ellipsis;
}

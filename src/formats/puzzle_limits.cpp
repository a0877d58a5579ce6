// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/puzzle_limits.hpp"

#include "formats/format_errors.hpp"

void check_puzzle_side(long long value, const std::string& where, const std::string& what) {
    if (value < 0) {
        throw InvalidPuzzleFile(where + ": invalid puzzle " + what);
    }
    if (value > max_puzzle_side) {
        throw InvalidPuzzleFile(where + ": puzzle " + what + " exceeds the limit of " +
                                std::to_string(max_puzzle_side));
    }
}

void check_palette_size(const ColorPalette& palette, const std::string& where) {
    // The built-in black stays beside a full table of colours that does not use it.
    if (palette.color_count() > max_palette_colors + 1) {
        throw InvalidPuzzleFile(where + ": too many colors");
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <bit>
#include <cstdint>

// What a cell may still be, as a set of values: bit 0 is blank, bit c (1..31) is the solver's
// colour number c. A cell is decided when one bit is left; an empty set is a contradiction.
using ColorSet = uint32_t;

inline constexpr ColorSet blank_value = 1;
inline constexpr int max_solver_colors = 31;

constexpr ColorSet color_value(int color) {
    return ColorSet{1} << color;
}

// Without counting bits: a generic x86-64 build has no popcount instruction, and this runs
// for every cell change.
constexpr bool is_decided(ColorSet set) {
    return set != 0 && (set & (set - 1)) == 0;
}

// The colour number of a decided cell, 0 for blank.
constexpr int decided_color(ColorSet set) {
    return std::countr_zero(set);
}

// One clue of a line in solver terms: a run of `length` cells of colour number `color` (>= 1).
struct LineClue {
    int length = 0;
    int color = 1;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/geometry.hpp"

#include <algorithm>

// Which lines or cells of an evenly spaced grid a span of pixels can touch.

inline int floor_div(int numerator, int denominator) {
    int quotient = numerator / denominator;
    if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0))) {
        --quotient;
    }
    return quotient;
}

inline bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// The indices [first, last] (at most max_index) of grid lines or cells that start at
// origin + i * pitch and may reach `reach` pixels beyond their pitch, that can touch the
// span [low, high). Generous by a line or two on either side.
struct IndexRange {
    int first = 0;
    int last = -1;
};

inline IndexRange visible_lines(int origin, int pitch, int reach, int low, int high,
                                int max_index) {
    IndexRange range;
    range.first = std::max(0, floor_div(low - origin - reach, pitch));
    range.last = std::min(max_index, floor_div(high - origin + reach, pitch) + 1);
    return range;
}

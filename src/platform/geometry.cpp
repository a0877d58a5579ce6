// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/geometry.hpp"

#include <algorithm>

// In 64 bits: the far edges of rectangles near the ends of the 32-bit range do not fit in 32.
Rect intersect(const Rect& a, const Rect& b) {
    const int64_t left = std::max<int64_t>(a.x, b.x);
    const int64_t top = std::max<int64_t>(a.y, b.y);
    const int64_t right = std::min(int64_t{a.x} + a.width, int64_t{b.x} + b.width);
    const int64_t bottom = std::min(int64_t{a.y} + a.height, int64_t{b.y} + b.height);
    Rect result;
    result.x = static_cast<int32_t>(left);
    result.y = static_cast<int32_t>(top);
    if (right < left || bottom < top) {
        return result;
    }
    // Both extents are differences of values within one rectangle each, so they fit again
    // unless a rectangle was already wider than the 32-bit range allows.
    result.width = static_cast<int32_t>(std::min<int64_t>(right - left, INT32_MAX));
    result.height = static_cast<int32_t>(std::min<int64_t>(bottom - top, INT32_MAX));
    return result;
}

/*
 * Overlaps two rectangles from their larger starts and smaller ends.
 */
#include "platform/geometry.hpp"

#include <algorithm>

Rect intersect(const Rect& a, const Rect& b) {
    Rect result;
    result.x = std::max(a.x, b.x);
    result.y = std::max(a.y, b.y);
    result.width = std::min(a.x + a.width, b.x + b.width) - result.x;
    result.height = std::min(a.y + a.height, b.y + b.height) - result.y;
    // Spans 0 to 5 and 8 to 12 give -3, which zeroes both sizes.
    if (result.width < 0 || result.height < 0) {
        result.width = 0;
        result.height = 0;
    }
    return result;
}

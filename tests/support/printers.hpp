// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/color.hpp"
#include "platform/geometry.hpp"

#include <ostream>

// Readable failure messages for the shared value types (found by GoogleTest's printer).
inline void PrintTo(const Point& point, std::ostream* out) {
    *out << "(" << point.x << ", " << point.y << ")";
}

inline void PrintTo(const Rect& rect, std::ostream* out) {
    *out << "(" << rect.x << ", " << rect.y << ", " << rect.width << " x " << rect.height << ")";
}

inline void PrintTo(const Color& color, std::ostream* out) {
    *out << "rgb(" << color.r << ", " << color.g << ", " << color.b << ")";
}

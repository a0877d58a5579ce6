// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

struct Point {
    int32_t x = 0;
    int32_t y = 0;

    friend constexpr bool operator==(const Point&, const Point&) = default;
};

struct Rect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// Overlap of two rectangles; an empty overlap has width and height 0 (x and y stay as computed).
Rect intersect(const Rect& a, const Rect& b);

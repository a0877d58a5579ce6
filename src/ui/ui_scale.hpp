// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>

// How many device pixels one layout pixel takes on this display: 1 on ordinary screens, 2 on
// most high-density ones. Layout sizes are written for scale 1 and pass through scaled().
struct UiScale {
    double factor = 1.0;

    int scaled(int pixels) const { return static_cast<int>(std::lround(pixels * factor)); }
};

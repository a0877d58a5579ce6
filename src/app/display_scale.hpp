// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/ui_scale.hpp"

// What the display scale is decided from.
struct DisplayFacts {
    // The TAVLO_SCALE environment variable, or null: a number from 1 to 4 overrides the rest.
    const char* forced = nullptr;
    int window_width = 0;
    int pixel_width = 0;
    // Dots per inch of the display; 0 when unknown.
    double dpi = 0;
};

// The scale of fonts and controls: the drawing surface's pixels per window unit where the
// desktop scales windows itself, else the display's density in steps of one half from 144
// dots per inch up, else 1.
UiScale display_scale(const DisplayFacts& facts);

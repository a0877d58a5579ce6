// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

// The cell sizes, in pixels, on which the puzzle panel's zoom may settle.
inline constexpr std::array<int, 13> zoom_levels{6,  8,  12, 16, 20,  24, 27,
                                                 32, 48, 64, 96, 128, 150};

// The zoom target a number of steps away from the current target (positive: larger cells).
// From a target between two levels, the first step reaches the neighbouring level in that
// direction; from below the smallest level, zooming out keeps the target.
int zoom_target_after(int current_target, int steps);

// The zoom level nearest to a cell size; the smaller of two equally near ones.
int nearest_zoom_level(int cell_size);

// How many pixels the cell size moves in one animation frame: half a pixel per
// millisecond, and never less than one so that short frames still make progress.
int zoom_step_pixels(uint32_t elapsed_ms);

// One animation frame of the cell size towards the target, without passing it.
int zoom_cell_size_after(int cell_size, int target, uint32_t elapsed_ms);

// The clue font's point size at a cell size: three fifths of the cell, and wherever clue
// numbers are shown at least the size whose digits are 9 pixels tall; both sizes are
// multiplied by the display scale.
inline constexpr int smallest_clue_point_size = 13;
// Up to this point size clue digits are hinted hard onto the pixel grid, which keeps their
// thin strokes sharp and dark.
inline constexpr int crisp_clue_point_size = 16;
int clue_point_size(int cell_size, double scale = 1.0);

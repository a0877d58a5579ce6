// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/color.hpp"
#include "platform/geometry.hpp"

class Renderer;

// The mark on a cell that needs the author's attention: a two-pixel frame in a colour that
// puzzles seldom use, or the whole cell when it is too small to frame.
constexpr Color cell_mark_color{255, 0, 160};

void draw_cell_mark(Renderer& renderer, Rect cell);

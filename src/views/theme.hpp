// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/color.hpp"

// The look the screens share: one background colour behind every screen, the text colours
// and the font sizes, so that a change of look is made in one place.
namespace theme {

inline constexpr Color background{123, 175, 212};
inline constexpr Color text{0, 0, 0};
inline constexpr Color list_background{255, 255, 255};
// Behind the boxes that open over a screen: help, colours, analysis, progress.
inline constexpr Color box_background{192, 192, 192};

// Point sizes, from the clue numbers up to the title of the main menu.
inline constexpr int clue_point_size = 12;
inline constexpr int list_point_size = 16;
inline constexpr int small_point_size = 18;
inline constexpr int medium_point_size = 24;
inline constexpr int title_point_size = 32;
inline constexpr int menu_title_point_size = 56;

} // namespace theme

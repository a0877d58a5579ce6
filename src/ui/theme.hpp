// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/theme_colors.hpp"

// The look the screens share: one background colour behind every screen, the text colours
// and the font sizes, so that a change of look is made in one place. The colours are the
// current theme's.
namespace theme {

inline const Color& background = theme_detail::active.background;
inline const Color& text = theme_detail::active.text;
inline const Color& list_background = theme_detail::active.list_background;
// Behind the boxes that open over a screen: help, colours, analysis, progress.
inline const Color& box_background = theme_detail::active.box_background;
inline const Color& box_frame = theme_detail::active.box_frame;

// Point sizes, from the clue numbers up to the title of the main menu.
inline constexpr int clue_point_size = 12;
inline constexpr int list_point_size = 16;
inline constexpr int small_point_size = 18;
inline constexpr int medium_point_size = 24;
inline constexpr int title_point_size = 32;
inline constexpr int menu_title_point_size = 56;

} // namespace theme

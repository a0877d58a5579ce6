// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/color.hpp"

#include <cmath>

// The colours of the puzzle panel, shared by its drawing and its cached layers.
namespace puzzle_panel_colors {

inline constexpr Color background_even{230, 230, 255};
inline constexpr Color background_odd{255, 255, 255};
inline constexpr Color background_mixed{240, 240, 255};
// The cursor's row and column are lit across grid and clues.
inline constexpr Color band_even{255, 240, 190};
inline constexpr Color band_odd{255, 248, 215};
inline constexpr Color clue_bar_background{255, 255, 255};
// What the window shows around and behind the panel.
inline constexpr Color window_background{255, 255, 255};
inline constexpr Color grid_line_color{128, 128, 128};
inline constexpr Color swatch_frame{96, 96, 96};
inline constexpr Color conflict_color{220, 0, 0};
inline constexpr Color hint_cell_color{0, 160, 0};
inline constexpr Color mistake_color{230, 0, 0};
// Blank cells too small for their mark.
inline constexpr Color small_blank_color{205, 205, 215};
inline constexpr Color readout_background{255, 255, 230};
inline constexpr Color readout_frame{96, 96, 96};
// The arrow where a line's clues run past the visible area.
inline constexpr Color cut_cue_color{70, 70, 70};

inline double channel_luminance(int component) {
    const double c = component / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Relative luminance as used for contrast ratios of text.
inline double luminance(const Color& color) {
    return 0.2126 * channel_luminance(color.r) + 0.7152 * channel_luminance(color.g) +
           0.0722 * channel_luminance(color.b);
}

} // namespace puzzle_panel_colors

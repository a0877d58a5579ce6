// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/theme_colors.hpp"

// The colours of the puzzle panel, shared by its drawing and its cached layers: the current
// theme's.
namespace puzzle_panel_colors {

inline const Color& background_even = theme_detail::active.cell_even;
inline const Color& background_odd = theme_detail::active.cell_odd;
inline const Color& background_mixed = theme_detail::active.cell_mixed;
// The cursor's row and column are lit across grid and clues.
inline const Color& band_even = theme_detail::active.band_even;
inline const Color& band_odd = theme_detail::active.band_odd;
inline const Color& clue_bar_background = theme_detail::active.clue_bar_background;
// What the window shows around and behind the panel.
inline const Color& window_background = theme_detail::active.window_background;
inline const Color& grid_line_color = theme_detail::active.grid_line;
inline const Color& swatch_frame = theme_detail::active.swatch_frame;
inline const Color& conflict_color = theme_detail::active.conflict;
inline const Color& hint_cell_color = theme_detail::active.hint_cell;
inline const Color& mistake_color = theme_detail::active.mistake;
// Blank cells too small for their mark.
inline const Color& small_blank_color = theme_detail::active.small_blank;
inline const Color& readout_background = theme_detail::active.readout_background;
inline const Color& readout_frame = theme_detail::active.readout_frame;
inline const Color& readout_text = theme_detail::active.readout_text;
// The arrow where a line's clues run past the visible area.
inline const Color& cut_cue_color = theme_detail::active.cut_cue;
inline const Color& clue_text = theme_detail::active.clue_text;
inline const Color& satisfied_clue_text = theme_detail::active.satisfied_clue_text;

// Relative luminance as used for contrast ratios of text.
inline double luminance(const Color& color) {
    return color_luminance(color);
}

} // namespace puzzle_panel_colors

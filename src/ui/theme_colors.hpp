// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/color.hpp"

#include <optional>
#include <string>

// Every colour the screens draw with that is not the puzzle's own, one table per theme.
// The puzzle's palette is drawn as the puzzle defines it; only what lies around and behind
// its cells follows the theme.
struct ThemeColors {
    // Screens: the background behind every screen, its text, lists and the boxes over it.
    Color background;
    Color text;
    Color list_background;
    Color box_background;
    Color box_frame;

    // The puzzle panel. Unknown cells take the three backgrounds in a checker pattern.
    Color cell_even;
    Color cell_odd;
    Color cell_mixed;
    // The cursor's row and column, across grid and clues.
    Color band_even;
    Color band_odd;
    Color clue_bar_background;
    Color window_background;
    Color grid_line;
    Color swatch_frame;
    // Clue numbers of a one-colour puzzle, plain and satisfied (drawn pale on purpose).
    Color clue_text;
    Color satisfied_clue_text;
    Color conflict;
    Color hint_cell;
    Color mistake;
    Color wrong_hint;
    // Blank cells too small for their mark.
    Color small_blank;
    Color readout_background;
    Color readout_frame;
    Color readout_text;
    // The arrow where a line's clues run past the visible area.
    Color cut_cue;
    Color cursor_outer;
    Color cursor_inner;

    // The file browser's rows and cards.
    Color row_background;
    Color row_text;
    Color selected_background;
    Color selected_text;
    Color outline;
    Color card_background;
    Color card_frame;
    Color selected_card_frame;
    Color not_completed;
    Color not_completed_on_selection;
    Color completed;
    Color completed_on_selection;
    Color problem_background;
    Color problem;
    Color problem_on_selection;

    // Buttons and the tiles of tool panels.
    Color button_background;
    Color button_border;
    Color button_text;
    Color button_hovered_text;
    Color button_focused_text;
    Color button_pressed_text;
    Color chevron;

    // Dialogs and message boxes.
    Color dialog_background;
    Color dialog_frame;
    Color dialog_text;

    // Text fields.
    Color field_background;
    Color field_text;
    Color field_selection;
    Color field_selected_text;
    // The frame around a field whose value is refused.
    Color field_error;

    // Tooltips, notices and the progress box: light text on a dark box.
    Color tooltip_background;
    Color tooltip_text;
    Color progress_trough;
    Color progress_bar;

    // Scroll bars.
    Color scroll_track;
    Color scroll_thumb;
    Color scroll_thumb_hovered;
    Color scroll_thumb_dragged;

    // The side bar's verdicts.
    Color good_news;
    Color bad_news;
    // Advice that is not an error, such as colours that look alike to some eyes.
    Color warning_text;
};

enum class Theme { LIGHT, DARK, HIGH_CONTRAST };

// The table of a theme.
const ThemeColors& theme_colors(Theme theme);

// The theme the screens draw with now; Light until set_current_theme chooses another.
const ThemeColors& current_theme();
Theme current_theme_name();
// Takes effect for everything drawn afterwards; layers cached earlier keep their colours
// until they are drawn again.
void set_current_theme(Theme theme);

// The values of the "theme" setting: "light", "dark", "high-contrast" and "system" (follow
// the desktop). Anything else gives nullopt.
enum class ThemeChoice { LIGHT, DARK, HIGH_CONTRAST, SYSTEM };
std::optional<ThemeChoice> theme_choice_from_name(const std::string& name);
const char* theme_choice_name(ThemeChoice choice);
// The theme a choice stands for; "system" takes whether the desktop prefers dark.
Theme theme_for_choice(ThemeChoice choice, bool system_prefers_dark);

// Relative luminance and the contrast ratio of two colours, as used for the readability of
// text (1:1 for equal colours up to 21:1 for black on white).
double color_luminance(const Color& color);
double contrast_ratio(const Color& first, const Color& second);

namespace theme_detail {
// The current theme's colours, copied from its table by set_current_theme. The colour names
// of the screens (theme::text, puzzle_panel_colors::..., file_list_colors::...) refer into it.
extern ThemeColors active;
} // namespace theme_detail

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/theme_colors.hpp"

#include <algorithm>
#include <cmath>

namespace {

// The look the game has always had.
constexpr ThemeColors light_theme{
    .background{123, 175, 212},
    .text{0, 0, 0},
    .list_background{255, 255, 255},
    .box_background{192, 192, 192},
    .box_frame{0, 0, 0},
    .cell_even{230, 230, 255},
    .cell_odd{255, 255, 255},
    .cell_mixed{240, 240, 255},
    .band_even{255, 240, 190},
    .band_odd{255, 248, 215},
    .clue_bar_background{255, 255, 255},
    .window_background{255, 255, 255},
    .grid_line{128, 128, 128},
    .swatch_frame{96, 96, 96},
    .clue_text{0, 0, 0},
    .satisfied_clue_text{171, 171, 171},
    .conflict{220, 0, 0},
    .hint_cell{0, 140, 0},
    .mistake{230, 0, 0},
    .wrong_hint{210, 0, 0},
    .small_blank{205, 205, 215},
    .readout_background{255, 255, 230},
    .readout_frame{96, 96, 96},
    .readout_text{0, 0, 0},
    .cut_cue{70, 70, 70},
    .cursor_outer{0, 0, 0},
    .cursor_inner{255, 255, 255},
    .row_background{255, 255, 255},
    .row_text{0, 0, 0},
    .selected_background{0, 0, 255},
    .selected_text{255, 255, 255},
    .outline{0, 0, 0},
    .card_background{244, 246, 250},
    .card_frame{186, 192, 206},
    .selected_card_frame{0, 0, 150},
    .not_completed{210, 0, 0},
    .not_completed_on_selection{255, 190, 190},
    .completed{0, 128, 0},
    .completed_on_selection{190, 255, 190},
    .problem_background{255, 228, 228},
    .problem{200, 0, 0},
    .problem_on_selection{255, 200, 200},
    .button_background{225, 235, 238},
    .button_border{0, 0, 0},
    .button_text{0, 90, 180},
    .button_hovered_text{0, 0, 0},
    .button_focused_text{0, 0, 255},
    .button_pressed_text{25, 25, 112},
    .chevron{0, 0, 0},
    .dialog_background{192, 192, 192},
    .dialog_frame{0, 0, 0},
    .dialog_text{0, 0, 0},
    .field_background{255, 255, 255},
    .field_text{0, 0, 0},
    .field_selection{0, 0, 255},
    .field_selected_text{255, 255, 255},
    .field_error{200, 0, 0},
    .tooltip_background{64, 64, 64},
    .tooltip_text{255, 255, 255},
    .progress_trough{110, 110, 110},
    .progress_bar{123, 175, 212},
    .scroll_track{196, 196, 196},
    .scroll_thumb{128, 128, 128},
    .scroll_thumb_hovered{88, 88, 88},
    .scroll_thumb_dragged{42, 118, 198},
    .good_news{0, 70, 0},
    .bad_news{130, 0, 0},
    .warning_text{120, 55, 0},
};

// Dark greys with light text. Unknown cells are a mid-dark grey and the grid lines a light
// grey, so a black filled cell stands apart from the unknown cells beside it and sits in a
// light frame.
constexpr ThemeColors dark_theme{
    .background{30, 34, 42},
    .text{232, 232, 236},
    .list_background{22, 24, 30},
    .box_background{48, 52, 62},
    .box_frame{150, 156, 170},
    .cell_even{66, 68, 78},
    .cell_odd{78, 80, 90},
    .cell_mixed{72, 74, 84},
    .band_even{70, 58, 14},
    .band_odd{80, 66, 18},
    .clue_bar_background{34, 36, 44},
    .window_background{34, 36, 44},
    .grid_line{150, 150, 162},
    .swatch_frame{170, 170, 180},
    .clue_text{235, 235, 240},
    .satisfied_clue_text{120, 120, 130},
    .conflict{255, 160, 160},
    .hint_cell{60, 210, 60},
    .mistake{255, 130, 130},
    .wrong_hint{255, 90, 90},
    .small_blank{110, 112, 124},
    .readout_background{50, 50, 40},
    .readout_frame{170, 170, 180},
    .readout_text{240, 240, 230},
    .cut_cue{200, 200, 210},
    .cursor_outer{255, 255, 255},
    .cursor_inner{0, 0, 0},
    .row_background{22, 24, 30},
    .row_text{232, 232, 236},
    .selected_background{40, 80, 160},
    .selected_text{255, 255, 255},
    .outline{150, 156, 170},
    .card_background{40, 44, 54},
    .card_frame{90, 96, 112},
    .selected_card_frame{120, 170, 255},
    .not_completed{255, 120, 120},
    .not_completed_on_selection{255, 200, 200},
    .completed{110, 220, 110},
    .completed_on_selection{200, 255, 200},
    .problem_background{70, 30, 34},
    .problem{255, 150, 150},
    .problem_on_selection{255, 210, 210},
    .button_background{52, 58, 70},
    .button_border{150, 156, 170},
    .button_text{140, 200, 255},
    .button_hovered_text{255, 255, 255},
    .button_focused_text{255, 230, 120},
    .button_pressed_text{200, 220, 255},
    .chevron{220, 220, 228},
    .dialog_background{48, 52, 62},
    .dialog_frame{150, 156, 170},
    .dialog_text{232, 232, 236},
    .field_background{22, 24, 30},
    .field_text{232, 232, 236},
    .field_selection{40, 80, 160},
    .field_selected_text{255, 255, 255},
    .field_error{255, 130, 130},
    .tooltip_background{230, 230, 236},
    .tooltip_text{20, 20, 24},
    .progress_trough{90, 94, 104},
    .progress_bar{110, 160, 220},
    .scroll_track{44, 48, 58},
    .scroll_thumb{110, 116, 130},
    .scroll_thumb_hovered{150, 156, 170},
    .scroll_thumb_dragged{90, 150, 230},
    .good_news{120, 220, 120},
    .bad_news{255, 130, 130},
    .warning_text{255, 190, 120},
};

// Black and white with pure, bright accents, for the strongest contrast.
constexpr ThemeColors high_contrast_theme{
    .background{0, 0, 0},
    .text{255, 255, 255},
    .list_background{0, 0, 0},
    .box_background{0, 0, 0},
    .box_frame{255, 255, 255},
    .cell_even{70, 70, 70},
    .cell_odd{82, 82, 82},
    .cell_mixed{76, 76, 76},
    .band_even{0, 0, 110},
    .band_odd{0, 0, 130},
    .clue_bar_background{0, 0, 0},
    .window_background{0, 0, 0},
    .grid_line{255, 255, 255},
    .swatch_frame{255, 255, 255},
    .clue_text{255, 255, 255},
    .satisfied_clue_text{150, 150, 150},
    .conflict{255, 110, 110},
    .hint_cell{0, 255, 0},
    .mistake{255, 140, 140},
    .wrong_hint{255, 60, 60},
    .small_blank{170, 170, 170},
    .readout_background{0, 0, 0},
    .readout_frame{255, 255, 255},
    .readout_text{255, 255, 255},
    .cut_cue{255, 255, 0},
    .cursor_outer{255, 255, 0},
    .cursor_inner{0, 0, 0},
    .row_background{0, 0, 0},
    .row_text{255, 255, 255},
    .selected_background{255, 255, 0},
    .selected_text{0, 0, 0},
    .outline{255, 255, 255},
    .card_background{0, 0, 0},
    .card_frame{200, 200, 200},
    .selected_card_frame{255, 255, 0},
    .not_completed{255, 110, 110},
    .not_completed_on_selection{150, 0, 0},
    .completed{0, 255, 0},
    .completed_on_selection{0, 100, 0},
    .problem_background{0, 0, 0},
    .problem{255, 110, 110},
    .problem_on_selection{150, 0, 0},
    .button_background{0, 0, 96},
    .button_border{255, 255, 255},
    .button_text{255, 255, 255},
    .button_hovered_text{255, 255, 0},
    .button_focused_text{0, 255, 255},
    .button_pressed_text{255, 200, 0},
    .chevron{255, 255, 255},
    .dialog_background{0, 0, 0},
    .dialog_frame{255, 255, 255},
    .dialog_text{255, 255, 255},
    .field_background{0, 0, 0},
    .field_text{255, 255, 255},
    .field_selection{255, 255, 0},
    .field_selected_text{0, 0, 0},
    .field_error{255, 140, 140},
    .tooltip_background{255, 255, 255},
    .tooltip_text{0, 0, 0},
    .progress_trough{80, 80, 80},
    .progress_bar{255, 255, 0},
    .scroll_track{0, 0, 0},
    .scroll_thumb{200, 200, 200},
    .scroll_thumb_hovered{255, 255, 255},
    .scroll_thumb_dragged{255, 255, 0},
    .good_news{0, 255, 0},
    .bad_news{255, 110, 110},
    .warning_text{255, 210, 0},
};

// Kept beside the colours because a ThemeColors table does not say which theme it came from. Its
// first value must match the table that theme_detail::active starts with.
Theme active_name = Theme::LIGHT;

// Undoes the sRGB transfer curve, turning a component of 0 to 255 into linear light from 0 to 1.
// The curve is not proportional: 128 gives about 0.216, not one half.
double channel_luminance(int component) {
    const double c = component / 255.0;
    // Near black the curve is a straight line, above that a power function. Component 10 (0.0392)
    // still takes the line and gives about 0.003; 11 (0.0431) is the first to take the power.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

// A full, writable copy and not a pointer to a table: names such as theme::text are references
// bound to members of this one object, so it has to stay in place while its contents change.
ThemeColors theme_detail::active = light_theme;

// The reference is to a constant table that lives as long as the program and is not touched by a
// change of theme, so colours of a theme other than the current one can be read through it.
const ThemeColors& theme_colors(Theme theme) {
    switch (theme) {
    case Theme::DARK:
        return dark_theme;
    case Theme::HIGH_CONTRAST:
        return high_contrast_theme;
    case Theme::LIGHT:
        // Light leaves the switch and shares the final return with values outside the enumeration.
        // Without a default label, a compiler that warns about unhandled enumerators can point
        // here when a theme is added.
        break;
    }
    return light_theme;
}

// Refers to the live object, not to a table: a reference held across set_current_theme shows the
// new theme's colours afterwards. Copy the struct to keep the old ones.
const ThemeColors& current_theme() {
    return theme_detail::active;
}

Theme current_theme_name() {
    return active_name;
}

// The name and the colours are stored separately and are written together here; changing one alone
// would make current_theme_name disagree with what is drawn.
void set_current_theme(Theme theme) {
    active_name = theme;
    // Assigns over the existing object, so every reference bound to one of its colours sees the
    // new value without being bound again.
    theme_detail::active = theme_colors(theme);
}

// Runs theme_choice_name backwards by comparing the name with that of each choice, so the
// spellings stand in one place only. The match is exact: "Dark" or "high contrast" gives nullopt.
std::optional<ThemeChoice> theme_choice_from_name(const std::string& name) {
    // A choice added to the enumeration must be added to this list too, or its name could be
    // written but not read back.
    for (ThemeChoice choice :
         {ThemeChoice::LIGHT, ThemeChoice::DARK, ThemeChoice::HIGH_CONTRAST, ThemeChoice::SYSTEM}) {
        if (name == theme_choice_name(choice)) {
            return choice;
        }
    }
    return std::nullopt;
}

// Returns string literals, which the caller must not free and may keep. A value outside the
// enumeration is named "light", in step with theme_for_choice, which gives it the Light theme.
const char* theme_choice_name(ThemeChoice choice) {
    switch (choice) {
    case ThemeChoice::DARK:
        return "dark";
    case ThemeChoice::HIGH_CONTRAST:
        return "high-contrast";
    case ThemeChoice::SYSTEM:
        return "system";
    case ThemeChoice::LIGHT:
        break;
    }
    return "light";
}

// Only works out the theme and changes nothing; set_current_theme applies it. The desktop's
// preference counts for SYSTEM alone, so an explicit choice of light stays light on a dark
// desktop.
Theme theme_for_choice(ThemeChoice choice, bool system_prefers_dark) {
    switch (choice) {
    case ThemeChoice::DARK:
        return Theme::DARK;
    case ThemeChoice::HIGH_CONTRAST:
        return Theme::HIGH_CONTRAST;
    case ThemeChoice::SYSTEM:
        // The desktop's answer is a plain yes or no, so following it leads to Dark or Light and
        // never to High Contrast.
        return system_prefers_dark ? Theme::DARK : Theme::LIGHT;
    case ThemeChoice::LIGHT:
        break;
    }
    return Theme::LIGHT;
}

// The weights add up to 1, so black gives 0, white gives 1 and a grey gives the luminance of its
// single component value. Green weighs most: pure green gives 0.7152, pure blue 0.0722.
double color_luminance(const Color& color) {
    return 0.2126 * channel_luminance(color.r) + 0.7152 * channel_luminance(color.g) +
           0.0722 * channel_luminance(color.b);
}

// Puts the lighter colour on top, so the order of the arguments does not matter and the result is
// never below 1. The 0.05 keeps the divisor above zero for black: white on black is 1.05 / 0.05 =
// 21. Grey 171 on white has luminances of about 0.407 and 1, which gives 1.05 / 0.457, about 2.3.
double contrast_ratio(const Color& first, const Color& second) {
    const double a = color_luminance(first);
    const double b = color_luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/theme_colors.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Checks the colour table of each theme against minimum contrasts. The pair tables name colours by
// pointer to member, and expect_contrast resolves them against the ThemeColors of the light, dark
// and high-contrast themes in turn, so one row covers all three. Backgrounds that may differ by
// hue alone are measured with color_distance instead. The remaining tests cover the names of theme
// choices, how a choice resolves to a theme, and the current theme, which is state shared outside
// any object. The last test prints figures and asserts nothing.
struct NamedTheme {
    const char* name;
    Theme theme;
};
const NamedTheme all_themes[] = {
    {"light", Theme::LIGHT}, {"dark", Theme::DARK}, {"high-contrast", Theme::HIGH_CONTRAST}};

using Field = Color ThemeColors::*;
// One ink with the grounds it must stand out from. The members are pointers into ThemeColors
// rather than colours, so a row holds no theme of its own and gets its values through
// colors.*pair.ink. A new colour is covered only once a row names it.
struct Pair {
    const char* what;
    Field ink;
    std::vector<Field> grounds;
};

// Every text and the backgrounds it is drawn on.
const std::vector<Pair> text_pairs{
    {"screen text",
     &ThemeColors::text,
     {&ThemeColors::background, &ThemeColors::list_background, &ThemeColors::box_background}},
    {"clue numbers",
     &ThemeColors::clue_text,
     {&ThemeColors::clue_bar_background, &ThemeColors::band_even, &ThemeColors::band_odd}},
    {"conflicting clue numbers",
     &ThemeColors::conflict,
     {&ThemeColors::clue_bar_background, &ThemeColors::band_even, &ThemeColors::band_odd}},
    {"readout", &ThemeColors::readout_text, {&ThemeColors::readout_background}},
    {"browser rows",
     &ThemeColors::row_text,
     {&ThemeColors::row_background, &ThemeColors::card_background}},
    {"selected row", &ThemeColors::selected_text, {&ThemeColors::selected_background}},
    {"not completed",
     &ThemeColors::not_completed,
     {&ThemeColors::row_background, &ThemeColors::card_background}},
    {"not completed, selected",
     &ThemeColors::not_completed_on_selection,
     {&ThemeColors::selected_background}},
    {"completed",
     &ThemeColors::completed,
     {&ThemeColors::row_background, &ThemeColors::card_background}},
    {"completed, selected",
     &ThemeColors::completed_on_selection,
     {&ThemeColors::selected_background}},
    {"problem", &ThemeColors::problem, {&ThemeColors::problem_background}},
    {"problem, selected", &ThemeColors::problem_on_selection, {&ThemeColors::selected_background}},
    {"button", &ThemeColors::button_text, {&ThemeColors::button_background}},
    {"button hovered", &ThemeColors::button_hovered_text, {&ThemeColors::button_background}},
    {"button focused", &ThemeColors::button_focused_text, {&ThemeColors::button_background}},
    {"button pressed", &ThemeColors::button_pressed_text, {&ThemeColors::button_background}},
    {"dialog", &ThemeColors::dialog_text, {&ThemeColors::dialog_background}},
    {"text field", &ThemeColors::field_text, {&ThemeColors::field_background}},
    {"text field selection", &ThemeColors::field_selected_text, {&ThemeColors::field_selection}},
    {"tooltip, notice, progress", &ThemeColors::tooltip_text, {&ThemeColors::tooltip_background}},
    {"side bar verdicts", &ThemeColors::good_news, {&ThemeColors::background}},
    {"advice", &ThemeColors::warning_text, {&ThemeColors::box_background}},
    {"warnings", &ThemeColors::bad_news, {&ThemeColors::background, &ThemeColors::box_background}},
};

// What must stand apart from what it is drawn on without being text.
const std::vector<Pair> shape_pairs{
    {"grid lines",
     &ThemeColors::grid_line,
     {&ThemeColors::cell_even, &ThemeColors::cell_odd, &ThemeColors::cell_mixed,
      &ThemeColors::band_even, &ThemeColors::band_odd}},
    {"swatch frame", &ThemeColors::swatch_frame, {&ThemeColors::clue_bar_background}},
    {"cut-off arrow", &ThemeColors::cut_cue, {&ThemeColors::clue_bar_background}},
    {"cursor", &ThemeColors::cursor_outer, {&ThemeColors::cursor_inner}},
    {"scroll thumb", &ThemeColors::scroll_thumb, {&ThemeColors::scroll_track}},
    {"button border", &ThemeColors::button_border, {&ThemeColors::background}},
    {"dialog frame", &ThemeColors::dialog_frame, {&ThemeColors::background}},
};

// Straight-line distance in RGB. The channel differences are kept in int because they can be
// negative; squaring removes the sign. For (10, 20, 30) and (40, 60, 30) the differences are 30,
// 40 and 0, which gives 50.
double color_distance(const Color& a, const Color& b) {
    const int dr = a.r - b.r;
    const int dg = a.g - b.g;
    const int db = a.b - b.b;
    return std::sqrt(dr * dr + dg * dg + db * db);
}

// Compares each ink with each of its grounds in each theme, and the minimum itself passes.
// EXPECT_GE does not stop at a failure, so one run reports all failing combinations, labelled with
// the theme and the pair's name.
void expect_contrast(const std::vector<Pair>& pairs, double minimum) {
    for (const NamedTheme& named : all_themes) {
        const ThemeColors& colors = theme_colors(named.theme);
        for (const Pair& pair : pairs) {
            for (Field ground : pair.grounds) {
                EXPECT_GE(contrast_ratio(colors.*pair.ink, colors.*ground), minimum)
                    << named.name << ": " << pair.what;
            }
        }
    }
}

} // namespace

// The floor of 4.5 holds for each row of text_pairs, so a row added there is checked without
// touching this test.
TEST(ThemeColors, EveryTextReadsOnEachOfItsBackgrounds) {
    expect_contrast(text_pairs, 4.5);
}

TEST(ThemeColors, GridFramesAndControlsStandApart) {
    expect_contrast(shape_pairs, 1.5);
}

// The conflict frame around a swatch and the hint and mistake marks on cells carry meaning,
// so they stand out more than an outline.
TEST(ThemeColors, MarksThatCarryMeaningStandOut) {
    // The list is a temporary that lives until the call returns, which is long enough because
    // expect_contrast only reads it. The conflict colour is also an ink in text_pairs, where the
    // same ground demands 4.5.
    expect_contrast(
        {{"conflict frame", &ThemeColors::conflict, {&ThemeColors::clue_bar_background}},
         {"hint and mistake marks",
          &ThemeColors::hint_cell,
          {&ThemeColors::cell_even, &ThemeColors::cell_odd}},
         {"mistake", &ThemeColors::mistake, {&ThemeColors::cell_even, &ThemeColors::cell_odd}},
         {"refused field", &ThemeColors::field_error, {&ThemeColors::dialog_background}}},
        3.0);
}

// The bands and the cell checker are told apart by hue as well as by lightness (in Light
// they differ little in luminance), so they are measured as distances in RGB.
TEST(ThemeColors, BandsAndCheckerCellsDifferFromTheCellsAround) {
    for (const NamedTheme& named : all_themes) {
        const ThemeColors& c = theme_colors(named.theme);
        for (const Color& band : {c.band_even, c.band_odd}) {
            for (const Color& cell :
                 {c.cell_even, c.cell_odd, c.cell_mixed, c.clue_bar_background}) {
                // A grey shift of 24 in all three channels passes, at about 41.6, while a shift of
                // 23 gives about 39.8 and fails.
                EXPECT_GE(color_distance(band, cell), 40.0) << named.name;
            }
        }
        // Small blank cells are pale runs on the plain background of small cells.
        EXPECT_GE(color_distance(c.small_blank, c.cell_mixed), 40.0) << named.name;
        // Must be exactly equal, not merely close. It also means that the distance of the bands
        // from the clue bar holds for the window background.
        EXPECT_EQ(c.clue_bar_background, c.window_background) << named.name;
    }
}

// The puzzle's own black fill must show on the unknown cells of every theme: either the
// unknown cells differ from black, or the grid lines that frame every cell do.
TEST(ThemeColors, BlackFilledCellsShowOnUnknownCells) {
    const Color black{0, 0, 0};
    for (const NamedTheme& named : all_themes) {
        const ThemeColors& c = theme_colors(named.theme);
        for (const Color& cell : {c.cell_even, c.cell_odd, c.cell_mixed}) {
            // Both this check and the one on the grid line below must pass in each theme; a good
            // grid line does not make up for a cell that is too dark.
            EXPECT_GE(contrast_ratio(black, cell), 2.0) << named.name;
        }
        EXPECT_GE(contrast_ratio(black, c.grid_line), 4.5) << named.name;
    }
}

TEST(ThemeColors, ChoicesReadAndResolve) {
    for (ThemeChoice choice :
         {ThemeChoice::LIGHT, ThemeChoice::DARK, ThemeChoice::HIGH_CONTRAST, ThemeChoice::SYSTEM}) {
        // Round trip: each choice must come back from its own name, so two choices can't share
        // one.
        EXPECT_EQ(theme_choice_from_name(theme_choice_name(choice)), choice);
    }
    // Names match by exact case, and an unknown or empty name yields no value rather than a
    // default choice.
    EXPECT_EQ(theme_choice_from_name("Dark"), std::nullopt);
    EXPECT_EQ(theme_choice_from_name(""), std::nullopt);
    // The flag decides only for SYSTEM: true gives dark and false gives light. An explicit
    // high-contrast choice keeps its theme even when the flag is true.
    EXPECT_EQ(theme_for_choice(ThemeChoice::SYSTEM, true), Theme::DARK);
    EXPECT_EQ(theme_for_choice(ThemeChoice::SYSTEM, false), Theme::LIGHT);
    EXPECT_EQ(theme_for_choice(ThemeChoice::HIGH_CONTRAST, true), Theme::HIGH_CONTRAST);
}

TEST(ThemeColors, SettingTheThemeChangesTheColoursInUse) {
    // Goes to dark and then to light, so at least one of the calls is a real change whatever theme
    // was set before. Light stays set when the test ends.
    set_current_theme(Theme::DARK);
    EXPECT_EQ(current_theme().background, theme_colors(Theme::DARK).background);
    EXPECT_EQ(current_theme_name(), Theme::DARK);
    set_current_theme(Theme::LIGHT);
    EXPECT_EQ(current_theme().background, theme_colors(Theme::LIGHT).background);
}

// Prints the smallest ratio of every text pair per theme, the figures of the contrast table.
TEST(ThemeColors, ContrastTable) {
    for (const NamedTheme& named : all_themes) {
        const ThemeColors& colors = theme_colors(named.theme);
        for (const Pair& pair : text_pairs) {
            // Start value for the minimum. Ratios of 7.0 and 5.2 would bring it down to 5.2, the
            // figure printed for that pair.
            double lowest = 21.0;
            for (Field ground : pair.grounds) {
                lowest = std::min(lowest, contrast_ratio(colors.*pair.ink, colors.*ground));
            }
            std::printf("%-14s %-28s %5.2f\n", named.name, pair.what, lowest);
        }
    }
}

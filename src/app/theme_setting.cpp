// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/theme_setting.hpp"

#include "save/settings.hpp"

// Turns the stored theme name into a choice and makes the matching theme current.
ThemeChoice theme_choice_in(const Settings& settings) {
    return theme_choice_from_name(settings.get_string(theme_setting_key))
        .value_or(ThemeChoice::SYSTEM);
}

Theme apply_theme_choice(ThemeChoice choice, const std::function<bool()>& prefers_dark) {
    // An empty prefers_dark counts as no dark preference; calling it would throw.
    const Theme theme =
        theme_for_choice(choice, choice == ThemeChoice::SYSTEM && prefers_dark && prefers_dark());
    set_current_theme(theme);
    return theme;
}

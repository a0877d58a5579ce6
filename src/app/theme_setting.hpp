// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/theme_colors.hpp"

#include <functional>

class Settings;

// The key of the player's theme in the settings: "light", "dark", "high-contrast" or
// "system". A missing or unknown value stands for "system".
inline constexpr const char* theme_setting_key = "theme";

ThemeChoice theme_choice_in(const Settings& settings);

// Makes the chosen theme current. For "system" the desktop is asked through
// prefers_dark, which is called only then.
Theme apply_theme_choice(ThemeChoice choice, const std::function<bool()>& prefers_dark);

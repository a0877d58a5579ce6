// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

struct Paths;
class Settings;

// The settings key of the game's language: a language name or a LANGUAGE-style list ("de",
// "pt_BR:pt"); empty or absent to follow the system.
inline constexpr const char* language_setting_key = "language";

// Chooses the language of the game's texts from the setting and the environment, loads its
// catalogue from paths.locale_dir and, for a language FreeSans cannot write, points the
// paths at fonts that can. Returns the language in use ("" for English).
std::string choose_game_language(const Settings& settings, Paths& paths);

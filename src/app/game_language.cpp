// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/game_language.hpp"

#include "app/system_fonts.hpp"
#include "paths/paths.hpp"
#include "save/settings.hpp"
#include "text/language.hpp"

std::string choose_game_language(const Settings& settings, Paths& paths) {
    // paths.locale_dir must be set before this call: both resolving the language and loading it
    // read it.
    const std::string language =
        resolve_language(requested_languages(settings.get_string(language_setting_key),
                                             LanguageEnvironment::from_process()),
                         paths.locale_dir);
    use_language(language, paths.locale_dir);
    // Cleared first because find_language_fonts may return nothing; font files from an earlier
    // choice would otherwise stay in use for the new language.
    paths.language_font_file.clear();
    paths.language_bold_font_file.clear();
    if (const auto fonts = find_language_fonts(language)) {
        paths.language_font_file = fonts->regular;
        paths.language_bold_font_file = fonts->bold;
    }
    return language;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// The variables that choose the language of messages, as the process has them ("" when
// unset).
struct LanguageEnvironment {
    std::string language;    // LANGUAGE: a list of languages, "de:fr"
    std::string lc_all;      // LC_ALL
    std::string lc_messages; // LC_MESSAGES
    std::string lang;        // LANG

    static LanguageEnvironment from_process();
};

// The languages asked for, best first, as gettext reads them: the game's setting when it is
// not empty (a list like LANGUAGE's), else LANGUAGE, else the first of LC_ALL, LC_MESSAGES
// and LANG that is set. A locale set explicitly to "C" or "POSIX" (LC_ALL=C) asks for
// English and silences LANGUAGE, as it does for gettext; a locale left unset does not.
// An empty list means English.
std::vector<std::string> requested_languages(const std::string& setting,
                                             const LanguageEnvironment& environment);

// The names to look a catalogue up under for one language, most precise first, as gettext
// does: "de_AT.UTF-8@euro" -> de_AT.UTF-8@euro, de_AT@euro, de_AT, de.
std::vector<std::string> catalogue_names(const std::string& language);

// The first requested language whose catalogue is in locale_dir
// (<locale_dir>/<name>/LC_MESSAGES/tavlo.mo), under the name it was found by; "" for English,
// which is also what a list that reaches English ("en", "C") or finds no catalogue gives.
std::string resolve_language(const std::vector<std::string>& requested,
                             const std::string& locale_dir);

// Where the game's catalogues are: <build folder>/locale when it runs in place from the
// folder it was built in (executable_dir), else share/locale beside its data directory
// share/tavlo.
std::string locale_dir_for(const std::string& executable_dir, const std::string& data_dir,
                           bool from_build_folder, char separator);

// Makes tr() and its kind answer in the language (a name resolve_language gave; "" for
// English) from the catalogues in locale_dir. Also takes the dates' and times' format from the
// locale of the environment. May be called again to switch languages.
void use_language(const std::string& language, const std::string& locale_dir);

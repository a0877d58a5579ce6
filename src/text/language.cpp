// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/language.hpp"

#include "text/text_domain.hpp"

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <libintl.h>
#include <system_error>

namespace {

// Copies the text, since use_language() changes the environment later and getenv's pointer need
// not outlive that.
std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool is_english_locale(const std::string& name) {
    // rfind with position 0 is a prefix test. The separator after "en" matters: "en_GB" and
    // "en.UTF-8" match, a longer code such as "enm" does not.
    return name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0 || name == "en" ||
           name.rfind("en_", 0) == 0 || name.rfind("en.", 0) == 0 || name.rfind("en@", 0) == 0;
}

// A language name is a word like de_AT.UTF-8@euro; anything else (a path) is no name.
bool is_language_name(const std::string& name) {
    // A dot is allowed further on but not first: ".." would otherwise pass and become a folder in
    // the path resolve_language() builds.
    if (name.empty() || name[0] == '.') {
        return false;
    }
    for (const char c : name) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                             (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '@' || c == '-';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

// The names of a LANGUAGE-style list "de:fr", without empty or malformed entries.
std::vector<std::string> split_list(const std::string& list) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= list.size()) {
        // The last name ends at the list's size, so start then passes it and the loop ends: for
        // "de:fr" it goes 0, 3, 6. Empty parts, as in "de::fr", fail the name check.
        const std::size_t end = std::min(list.find(':', start), list.size());
        if (const std::string part = list.substr(start, end - start); is_language_name(part)) {
            parts.push_back(part);
        }
        start = end + 1;
    }
    return parts;
}

} // namespace

LanguageEnvironment LanguageEnvironment::from_process() {
    return {variable("LANGUAGE"), variable("LC_ALL"), variable("LC_MESSAGES"), variable("LANG")};
}

std::vector<std::string> requested_languages(const std::string& setting,
                                             const LanguageEnvironment& environment) {
    if (!setting.empty()) {
        return split_list(setting);
    }
    const std::string& locale = !environment.lc_all.empty()        ? environment.lc_all
                                : !environment.lc_messages.empty() ? environment.lc_messages
                                                                   : environment.lang;
    // An exact match: "C.UTF-8" passes on, and LANGUAGE is still consulted before it. If LANGUAGE
    // holds no well-formed name, the result is empty rather than taken from the locale.
    if (locale == "C" || locale == "POSIX") {
        return {};
    }
    if (!environment.language.empty()) {
        return split_list(environment.language);
    }
    return split_list(locale);
}

std::vector<std::string> catalogue_names(const std::string& language) {
    const std::size_t at = language.find('@');
    const std::string modifier = at == std::string::npos ? "" : language.substr(at);
    // substr(0, npos) keeps the whole string, so a missing modifier, codeset or country needs no
    // case of its own.
    const std::string base = language.substr(0, at);
    const std::size_t dot = base.find('.');
    const std::string without_codeset = base.substr(0, dot);
    const std::size_t underscore = without_codeset.find('_');
    const std::string bare = without_codeset.substr(0, underscore);
    std::vector<std::string> names;
    // Equal candidates are neighbours, so comparing with the last name removes repeats: "pt_BR"
    // gives pt_BR, pt.
    for (const std::string& name : {language, without_codeset + modifier, without_codeset, bare}) {
        if (!name.empty() && (names.empty() || names.back() != name)) {
            names.push_back(name);
        }
    }
    return names;
}

std::string resolve_language(const std::vector<std::string>& requested,
                             const std::string& locale_dir) {
    namespace fs = std::filesystem;
    for (const std::string& language : requested) {
        // English needs no catalogue, so it ends the search: "en:de" gives "" even when a German
        // catalogue exists.
        if (is_english_locale(language)) {
            return "";
        }
        for (const std::string& name : catalogue_names(language)) {
            // With an error_code, a folder that is missing or cannot be read counts as no
            // catalogue instead of throwing.
            std::error_code ignored;
            const fs::path catalogue =
                fs::path(locale_dir) / name / "LC_MESSAGES" / (std::string(text_domain) + ".mo");
            if (fs::is_regular_file(catalogue, ignored)) {
                return name;
            }
        }
    }
    return "";
}

std::string locale_dir_for(const std::string& executable_dir, const std::string& data_dir,
                           bool from_build_folder, char separator) {
    return from_build_folder ? executable_dir + separator + "locale"
                             : data_dir + separator + ".." + separator + "locale";
}

void use_language(const std::string& language, const std::string& locale_dir) {
    // Messages come from LANGUAGE alone, under a UTF-8 locale that is always there: a
    // language works without its system locale being installed, and the catalogue, the
    // fonts and the window agree on one language. Numbers keep the "C" locale, which the
    // file formats are written in.
    if (!std::setlocale(LC_MESSAGES, "C.UTF-8")) {
        // setlocale returns null when C.UTF-8 is absent. The environment's locale is tried then,
        // because gettext ignores LANGUAGE while the messages locale is plain "C".
        std::setlocale(LC_MESSAGES, "");
    }
    std::setlocale(LC_TIME, "");
    // This changes the process's environment, so LanguageEnvironment::from_process() called
    // afterwards sees the language set here, not the one the program was started with.
    if (language.empty()) {
        ::unsetenv("LANGUAGE");
    } else {
        ::setenv("LANGUAGE", language.c_str(), 1);
    }
    bindtextdomain(text_domain, locale_dir.c_str());
    // Texts come back in UTF-8 even if the fallback locale uses another character set.
    bind_textdomain_codeset(text_domain, "UTF-8");
    // Setting the domain again empties gettext's cache of translations already looked up.
    textdomain(text_domain);
}

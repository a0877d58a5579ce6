// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

// Asks fontconfig for the font file of a family and style and returns the folder that holds
// it, when the file fontconfig picks has exactly this name (fontconfig offers a substitute
// for every family, which is not the font asked for).
std::optional<std::string> find_font_folder(const std::string& pattern,
                                            const std::string& file_name);

// The regular and the bold font file for a language ("ja", "de_AT") whose letters FreeSans
// lacks, chosen by fontconfig among the system's sans-serif fonts that cover it (Noto Sans
// CJK for Japanese); nothing when FreeSans covers the language or no font does. The files
// are used at their first face.
struct LanguageFonts {
    std::string regular;
    std::string bold;
};
std::optional<LanguageFonts> find_language_fonts(const std::string& language);

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/system_fonts.hpp"

#include <filesystem>
#include <fontconfig/fontconfig.h>
#include <memory>

namespace {

// unique_ptr skips its deleter for null, so a failed fontconfig call needs no cleanup of its own.
struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};

using ConfigPointer = std::unique_ptr<FcConfig, ConfigDeleter>;
using PatternPointer = std::unique_ptr<FcPattern, PatternDeleter>;

// The best match of fontconfig for the pattern, with its substitutions applied.
PatternPointer match_font(FcConfig* config, const std::string& pattern) {
    PatternPointer wanted(FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str())));
    if (!wanted) {
        return nullptr;
    }
    // The configuration's rules come first, then the defaults fill what is still unset;
    // FcFontMatch expects both to have been done.
    FcConfigSubstitute(config, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    // The match is the nearest font, not necessarily the one named, so callers check its file name
    // or its languages before using it.
    return PatternPointer(FcFontMatch(config, wanted.get(), &result));
}

bool covers_language(const FcPattern* font, const std::string& language) {
    FcLangSet* languages = nullptr;
    // The set still belongs to the font's pattern and must not be destroyed here.
    if (FcPatternGetLangSet(font, FC_LANG, 0, &languages) != FcResultMatch) {
        return false;
    }
    // A differing territory is good enough: de-at is covered by a font that lists only de.
    return FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>(language.c_str())) !=
           FcLangDifferentLang;
}

// The font's file, when the font is the file's first face (the one the program opens).
std::string file_of(const FcPattern* font) {
    FcChar8* file = nullptr;
    int index = 0;
    // A pattern without an index counts as the first face; a later face of a collection gives "",
    // which callers take as no usable file.
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch ||
        (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch && index != 0)) {
        return "";
    }
    // Copied into the returned string, because the text belongs to the pattern and goes with it.
    return reinterpret_cast<const char*>(file);
}

// fontconfig's language tags are lower case with a hyphen: de_AT.UTF-8 -> de-at.
std::string fontconfig_language(const std::string& language) {
    std::string tag;
    for (const char c : language) {
        if (c == '.' || c == '@') {
            break;
        }
        // Converts ASCII letters by arithmetic, so the process locale has no say: pt_BR becomes
        // pt-br.
        tag += c == '_' ? '-' : static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return tag;
}

} // namespace

// Nothing is returned both when FreeSans already covers the language and when no fitting font is
// found; the caller cannot tell these apart.
std::optional<LanguageFonts> find_language_fonts(const std::string& language) {
    const std::string tag = fontconfig_language(language);
    if (tag.empty()) {
        return std::nullopt;
    }
    ConfigPointer config(FcInitLoadConfigAndFonts());
    if (!config) {
        return std::nullopt;
    }
    const PatternPointer free_sans = match_font(config.get(), "FreeSans:style=Regular");
    // The file name is compared because a system without FreeSans answers with a substitute, whose
    // coverage says nothing about FreeSans.
    if (free_sans && std::filesystem::path(file_of(free_sans.get())).filename() == "FreeSans.ttf" &&
        covers_language(free_sans.get(), tag)) {
        return std::nullopt;
    }
    const PatternPointer regular = match_font(config.get(), "sans-serif:lang=" + tag);
    const PatternPointer bold = match_font(config.get(), "sans-serif:weight=bold:lang=" + tag);
    if (!regular || !covers_language(regular.get(), tag)) {
        return std::nullopt;
    }
    // Bold starts as the regular file, so a language without a usable bold face still gets both
    // names filled.
    LanguageFonts fonts{file_of(regular.get()), file_of(regular.get())};
    if (bold && covers_language(bold.get(), tag) && !file_of(bold.get()).empty()) {
        fonts.bold = file_of(bold.get());
    }
    // A regular font that is not its file's first face ends here, even if a bold one was found.
    if (fonts.regular.empty() || fonts.bold.empty()) {
        return std::nullopt;
    }
    return fonts;
}

std::optional<std::string> find_font_folder(const std::string& pattern,
                                            const std::string& file_name) {
    // A configuration of our own leaves no fontconfig state behind in the process.
    std::unique_ptr<FcConfig, ConfigDeleter> config(FcInitLoadConfigAndFonts());
    if (!config) {
        return std::nullopt;
    }
    std::unique_ptr<FcPattern, PatternDeleter> wanted(
        FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str())));
    if (!wanted) {
        return std::nullopt;
    }
    FcConfigSubstitute(config.get(), wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, PatternDeleter> match(
        FcFontMatch(config.get(), wanted.get(), &result));
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
        return std::nullopt;
    }
    const std::filesystem::path path(reinterpret_cast<const char*>(file));
    // Rejects a substitute font: its folder would not hold the file asked for.
    if (path.filename() != file_name) {
        return std::nullopt;
    }
    return path.parent_path().string();
}

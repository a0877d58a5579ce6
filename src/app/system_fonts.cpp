// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/system_fonts.hpp"

#include <filesystem>
#include <fontconfig/fontconfig.h>
#include <memory>

namespace {

struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};

} // namespace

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
    if (path.filename() != file_name) {
        return std::nullopt;
    }
    return path.parent_path().string();
}

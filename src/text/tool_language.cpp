// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/tool_language.hpp"

#include "text/language.hpp"

#include <filesystem>
#include <system_error>

#ifndef TAVLO_INSTALL_LOCALE_DIR
#define TAVLO_INSTALL_LOCALE_DIR "/usr/local/share/locale"
#endif

namespace fs = std::filesystem;

std::string tool_locale_dir(const std::string& executable_dir) {
    std::error_code ignored;
    const fs::path folder(executable_dir);
    // CMakeCache.txt marks a build folder. An empty executable_dir is ruled out first, because the
    // paths would then be relative to the current directory.
    if (!executable_dir.empty() && fs::is_regular_file(folder / "CMakeCache.txt", ignored)) {
        return (folder / "locale").string();
    }
    const fs::path beside = folder / ".." / "share" / "locale";
    if (!executable_dir.empty() && fs::is_directory(beside, ignored)) {
        // Turns /opt/game/bin/../share/locale into /opt/game/share/locale by text alone, without
        // following symbolic links.
        return beside.lexically_normal().string();
    }
    return TAVLO_INSTALL_LOCALE_DIR;
}

void use_tool_language(const std::string& setting) {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    // If the link cannot be read, the empty folder leads tool_locale_dir() to the install
    // directory.
    const std::string locale_dir = tool_locale_dir(error ? "" : executable.parent_path().string());
    use_language(resolve_language(requested_languages(setting, LanguageEnvironment::from_process()),
                                  locale_dir),
                 locale_dir);
}

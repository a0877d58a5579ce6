// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/path_discovery.hpp"

#include "app/data_dir.hpp"
#include "app/system_fonts.hpp"
#include "paths/user_folders.hpp"
#include "text/language.hpp"
#include "text/translate.hpp"

#include <SDL.h>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

#ifndef TAVLO_INSTALL_DATA_DIR
#define TAVLO_INSTALL_DATA_DIR "/usr/local/share/tavlo"
#endif

// Takes over a directory name returned by SDL, creates the directory if needed and returns
// its canonical absolute form.
std::string resolve_platform_directory(char* platform_text, const std::string& operation,
                                       const std::string& what) {
    if (!platform_text) {
        throw std::runtime_error(operation + ": the platform reports no " + what + ": " +
                                 SDL_GetError());
    }
    const std::string directory(platform_text);
    SDL_free(platform_text);
    fs::create_directories(directory);
    return fs::canonical(fs::absolute(directory)).string();
}

std::string base_path() {
    return resolve_platform_directory(SDL_GetBasePath(), "Paths::base_path",
                                      "directory of the executable");
}

// The per-user directory, made if needed; "" with the problem when it cannot be.
std::string pref_path(std::string& problem) {
    const std::string folder = user_folder(UserFolder::DATA);
    if (folder.empty()) {
        // TRANSLATORS: follows "Your progress and your puzzles cannot be saved: ".
        problem = tr("there is no home folder to keep them in.");
        return "";
    }
    std::error_code error;
    create_user_folder(folder, error);
    std::string directory;
    if (!error) {
        directory = fs::canonical(folder, error).string();
    }
    if (error) {
        // TRANSLATORS: follows "Your progress and your puzzles cannot be saved: "; {1} is the
        // system's reason.
        problem = fill_in(tr("the folder {0} cannot be created ({1})."), {folder, error.message()});
        return "";
    }
    if (::access(directory.c_str(), W_OK) != 0) {
        // TRANSLATORS: follows "Your progress and your puzzles cannot be saved: ".
        problem = fill_in(tr("the folder {} is read-only."), {directory});
    }
    return directory;
}

} // namespace

Paths discover_paths(std::string& user_dir_problem) {
    Paths paths;
    paths.separator = static_cast<char>(fs::path::preferred_separator);
    user_dir_problem.clear();
    paths.user_dir = pref_path(user_dir_problem);
    const std::string base = base_path();
    const bool from_build_folder = is_build_folder(base);
    paths.data_dir =
        find_data_dir(base, paths.separator, TAVLO_INSTALL_DATA_DIR, from_build_folder);
    paths.locale_dir = locale_dir_for(base, paths.data_dir, from_build_folder, paths.separator);
    std::error_code ignored;
    if (!fs::is_regular_file(paths.fonts_dir() + paths.separator + "FreeSans.ttf", ignored)) {
        // The bold face lives beside the regular one in every distribution's FreeFont package.
        paths.system_fonts_dir =
            find_font_folder("FreeSans:style=Regular", "FreeSans.ttf").value_or("");
    }
    return paths;
}

#include "app/path_discovery.hpp"

#include "app/data_dir.hpp"
#include "app/system_fonts.hpp"

#include <SDL.h>
#include <cstdlib>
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

// Where the platform keeps the per-user directory, as SDL names it on this system.
std::string intended_pref_path() {
    if (const char* data_home = std::getenv("XDG_DATA_HOME"); data_home && *data_home) {
        return std::string(data_home) + "/tavlo";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::string(home) + "/.local/share/tavlo";
    }
    return "";
}

// The per-user directory, made if needed; "" with the problem when it cannot be.
std::string pref_path(std::string& problem) {
    if (char* platform_text = SDL_GetPrefPath(".", "tavlo")) {
        const std::string directory =
            resolve_platform_directory(platform_text, "Paths::pref_path", "per-user directory");
        if (::access(directory.c_str(), W_OK) != 0) {
            problem = "the folder " + directory + " is read-only.";
        }
        return directory;
    }
    const std::string intended = intended_pref_path();
    if (intended.empty()) {
        problem = "there is no home folder to keep them in.";
        return "";
    }
    std::error_code error;
    fs::create_directories(intended, error);
    problem = "the folder " + intended + " cannot be created" +
              (error ? " (" + error.message() + ")." : ".");
    return "";
}

} // namespace

Paths discover_paths(std::string& user_dir_problem) {
    Paths paths;
    paths.separator = static_cast<char>(fs::path::preferred_separator);
    user_dir_problem.clear();
    paths.user_dir = pref_path(user_dir_problem);
    const std::string base = base_path();
    paths.data_dir =
        find_data_dir(base, paths.separator, TAVLO_INSTALL_DATA_DIR, is_build_folder(base));
    std::error_code ignored;
    if (!fs::is_regular_file(paths.fonts_dir() + paths.separator + "FreeSans.ttf", ignored)) {
        // The bold face lives beside the regular one in every distribution's FreeFont package.
        paths.system_fonts_dir =
            find_font_folder("FreeSans:style=Regular", "FreeSans.ttf").value_or("");
    }
    return paths;
}

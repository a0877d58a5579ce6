#include "app/path_discovery.hpp"

#include "app/data_dir.hpp"

#include <SDL.h>
#include <filesystem>
#include <stdexcept>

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

std::string pref_path() {
    return resolve_platform_directory(SDL_GetPrefPath(".", "tavlo"), "Paths::pref_path",
                                      "per-user directory");
}

} // namespace

Paths discover_paths() {
    Paths paths;
    paths.separator = static_cast<char>(fs::path::preferred_separator);
    paths.user_dir = pref_path();
    paths.data_dir = find_data_dir(base_path(), paths.separator, TAVLO_INSTALL_DATA_DIR);
    return paths;
}

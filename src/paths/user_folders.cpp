// SPDX-License-Identifier: GPL-3.0-or-later
#include "paths/user_folders.hpp"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace {

// Works out the program's per-user folders from the environment and creates them on disk. A folder
// kind selects a variable and a fallback below the home folder; the resulting path can then be
// handed to create_user_folder, which builds it one component at a time.
struct BaseDirectory {
    const char* variable;
    const char* below_home;
};

BaseDirectory base_directory_of(UserFolder kind) {
    switch (kind) {
    case UserFolder::CONFIG:
        return {"XDG_CONFIG_HOME", "/.config"};
    case UserFolder::STATE:
        return {"XDG_STATE_HOME", "/.local/state"};
    case UserFolder::DATA:
        break;
    }
    return {"XDG_DATA_HOME", "/.local/share"};
}

// "/a/b/" and "/a/b" name one folder; the names built on it should not differ.
std::string without_trailing_separators(std::string folder) {
    // A lone "/" shrinks to an empty string, so a home of "/" still gives "/.config/tavlo" without
    // a doubled separator.
    while (!folder.empty() && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

} // namespace

std::string user_folder(UserFolder kind) {
    const BaseDirectory base = base_directory_of(kind);
    if (const char* value = std::getenv(base.variable); value && value[0] == '/') {
        return without_trailing_separators(value) + "/tavlo";
    }
    const std::string home = home_directory();
    if (home.empty()) {
        return "";
    }
    return without_trailing_separators(home) + base.below_home + "/tavlo";
}

void create_user_folder(const std::string& folder, std::error_code& error) {
    namespace fs = std::filesystem;
    fs::path partial;
    for (const fs::path& part : fs::path(folder)) {
        partial /= part;
        if (fs::is_directory(partial, error)) {
            continue;
        }
        // EEXIST is let through because another process may create the folder between the check
        // and this call. Whether it really is a folder is settled by the check after the loop.
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            error.assign(errno, std::generic_category());
            return;
        }
    }
    if (!fs::is_directory(folder, error) && !error) {
        error = std::make_error_code(std::errc::not_a_directory);
    }
}

std::string home_directory() {
    const char* home = std::getenv("HOME");
    return home ? std::string(home) : std::string();
}

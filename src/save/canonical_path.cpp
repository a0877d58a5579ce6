// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/canonical_path.hpp"

#include <climits>
#include <filesystem>
#include <system_error>

std::string canonical_file_path(const std::string& file, CanonicalFolders* known_folders) {
    // No file the system can open has a longer path; such a text is only compared as it is.
    if (file.empty() || file.size() > PATH_MAX || file.find('\0') != std::string::npos) {
        return file;
    }
    std::error_code error;
    const std::filesystem::path absolute =
        std::filesystem::absolute(file, error).lexically_normal();
    if (error) {
        return file;
    }
    // The folder is resolved once for all the files in it; only a file that is itself a link
    // costs a resolution of its own.
    const std::string parent = absolute.parent_path().string();
    std::string folder;
    const auto known = known_folders ? known_folders->find(parent) : CanonicalFolders::iterator();
    if (known_folders && known != known_folders->end()) {
        folder = known->second;
    } else {
        const std::filesystem::path resolved = std::filesystem::weakly_canonical(parent, error);
        folder = error ? parent : resolved.string();
        if (known_folders) {
            known_folders->emplace(parent, folder);
        }
    }
    const std::filesystem::path joined = std::filesystem::path(folder) / absolute.filename();
    if (std::filesystem::is_symlink(joined, error)) {
        const std::filesystem::path target = std::filesystem::weakly_canonical(joined, error);
        if (!error) {
            return target.string();
        }
    }
    return joined.string();
}

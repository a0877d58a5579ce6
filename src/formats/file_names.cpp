// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/file_names.hpp"

#include "formats/text_helpers.hpp"

#include <filesystem>

// Cuts off the folders before looking for the last '.', so a point in a folder's name never starts
// an extension.
std::string file_name_of(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

std::string extension_of(const std::string& path) {
    const std::string name = file_name_of(path);
    const std::size_t point = name.rfind('.');
    return point == std::string::npos ? "" : to_lower(name.substr(point));
}

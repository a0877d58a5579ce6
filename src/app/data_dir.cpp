// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/data_dir.hpp"

#include <filesystem>
#include <fstream>
#include <vector>

bool has_marker(const std::string& dir, char separator) {
    // The file must open for reading, so a marker that exists but is unreadable does not count.
    std::ifstream marker(dir + separator + "images/tavlo.png");
    return marker.is_open();
}

bool is_build_folder(const std::string& base) {
    std::error_code ignored;
    // With the error_code overload, a lookup that fails gives false instead of throwing.
    return std::filesystem::is_regular_file(std::filesystem::path(base) / "CMakeCache.txt",
                                            ignored);
}

std::string find_data_dir(const std::string& base, char separator, const std::string& installed_dir,
                          bool from_build_folder) {
    std::vector<std::string> candidates;
    if (from_build_folder) {
        // For base /w/build/app, the last candidate /w/build/app/../../data means /w/data.
        candidates = {base, base + separator + "../data", base + separator + "../../data"};
    } else {
        candidates = {installed_dir, base + separator + "../share/tavlo"};
    }
    for (const std::string& candidate : candidates) {
        if (has_marker(candidate, separator)) {
            return candidate;
        }
    }
    // Reached without a marker found, so the result alone does not prove that the data is there.
    return installed_dir;
}

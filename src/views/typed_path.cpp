// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/typed_path.hpp"

#include <filesystem>

namespace fs = std::filesystem;

// Picks the starting folder from the typed prefix, joins, normalises, then trims. With an empty
// home, "~" is an ordinary relative name.
std::string resolve_typed_path(const std::string& typed, const std::string& base,
                               const std::string& home) {
    fs::path path;
    if (!home.empty() && (typed == "~" || typed.rfind("~/", 0) == 0)) {
        // Skips the slash as well, since joining "/a" would replace home: "~/a" leaves "a", "~"
        // nothing.
        path = fs::path(home) / typed.substr(typed.size() > 1 ? 2 : 1);
    } else {
        path = fs::path(typed);
        if (path.is_relative()) {
            path = fs::path(base) / path;
        }
    }
    path = path.lexically_normal();
    std::string text = path.string();
    // The size check keeps a bare root "/".
    while (text.size() > 1 && text.back() == fs::path::preferred_separator) {
        text.pop_back();
    }
    return text;
}

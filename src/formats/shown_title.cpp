// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/shown_title.hpp"

#include "formats/file_names.hpp"
#include "formats/html_entities.hpp"

// A stored title wins even if decoding changes it; the path is looked at only when that title is
// empty.
std::string shown_title(const std::string& stored_title, const std::string& path) {
    if (!stored_title.empty()) {
        return decode_html_entities(stored_title);
    }
    const std::string name = file_name_of(path);
    return name.empty() ? untitled_title : name;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/progress_key.hpp"

#include "formats/file_names.hpp"

namespace {

// Chooses the collection and name a puzzle's progress is kept under, taking the first candidate
// that is not empty. The overload for a puzzle turns missing properties into empty strings, so
// both go through the same fallbacks.
const std::string default_collection = "Default";

std::string stem_of(const std::string& path) {
    std::string name = file_name_of(path);
    // Only the last dot counts: "a.b.non" gives "a.b", and a name without a dot stays whole.
    const auto dot = name.rfind('.');
    if (dot != std::string::npos) {
        name.erase(dot);
    }
    return name;
}

} // namespace

ProgressKey progress_key(const std::string& collection, const std::string& id,
                         const std::string& title, const std::string& path) {
    ProgressKey key;
    key.collection = collection.empty() ? default_collection : collection;
    key.name = !id.empty() ? id : !title.empty() ? title : stem_of(path);
    return key;
}

ProgressKey progress_key_of(const Puzzle& puzzle, const std::string& path) {
    return progress_key(puzzle.property("collection").value_or(""),
                        puzzle.property("id").value_or(""), puzzle.property("title").value_or(""),
                        path);
}

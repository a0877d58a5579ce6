// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/puzzle.hpp"

#include <string>

// What a puzzle's progress is kept under beside its file: its collection and its name. The
// puzzle screen and the file browser both find them here, so that they use one record.
struct ProgressKey {
    std::string collection;
    std::string name;
};

// The collection is the "collection" property, else "Default"; the name is the "id"
// property, else the "title", else the file name of path without its folders and extension.
// An empty property counts as none.
ProgressKey progress_key(const std::string& collection, const std::string& id,
                         const std::string& title, const std::string& path);
ProgressKey progress_key_of(const Puzzle& puzzle, const std::string& path);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "save/canonical_path.hpp"

#include <ctime>
#include <map>
#include <set>
#include <string>

// Which puzzle files have been completed, known by their canonical paths: read from the first
// lines of the progress files below the saves folder, so that the file browser can count the
// solved puzzles of a folder without reading the puzzles. A collection folder is read again
// only when it changed since (or changed so recently that a change within the same tick of the
// file system's clock would go unseen); the saves this program makes are noted as they happen.
class SolvedPuzzles {
public:
    // An empty saves folder knows no puzzles.
    explicit SolvedPuzzles(std::string saves_folder);

    const std::string& saves_folder() const { return saves; }
    // Brings the index up to date: one look at each collection folder when nothing changed.
    void refresh();
    // Whether the puzzle file, however its path is written, has a completed record.
    bool is_solved(const std::string& file) const;
    // This program wrote a completed record for the file (its canonical path) into the
    // collection folder: known at once, and no reason to read the folder again.
    void note_completed(const std::string& folder, const std::string& canonical_file);

private:
    struct Folder {
        std::timespec modified{};
        bool settled = false;
        std::set<std::string> completed;
    };

    void read_folder(const std::string& folder, Folder& index) const;

    std::string saves;
    std::timespec saves_modified{};
    bool saves_listed = false;
    bool saves_settled = false;
    std::map<std::string, Folder> folders;
    std::set<std::string> noted;
    mutable CanonicalFolders canonical_folders;
};

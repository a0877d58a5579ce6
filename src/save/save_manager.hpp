// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "paths/paths.hpp"
#include "save/puzzle_progress.hpp"
#include "save/solved_puzzles.hpp"

#include <ctime>
#include <map>
#include <set>
#include <string>

// Finds, reads and writes the progress files: one ".psv" file per puzzle, in a folder per
// collection below the saves directory, named after the puzzle.
class SaveManager {
public:
    explicit SaveManager(const Paths* paths) : paths_(paths), solved_("") {}

    // The progress file of this puzzle file: <saves>/<collection>/<name>[k].psv, the one whose
    // `file` line names it, else the first free candidate; when all 9999 candidates belong to
    // other puzzles, <name>-<hash of the file path>.psv. Never a file of another puzzle.
    std::string progress_path(const std::string& file, const std::string& collection,
                              const std::string& name) const;

    // Puzzle files are known by their canonical path: a relative path, one with "." or ".."
    // or one through a link finds the same record as the plain absolute path. Records
    // written by older versions under the path as it was typed are found too, and rewritten
    // under the canonical path by the next save.
    //
    // A missing or unreadable progress file gives a fresh record for the file. A damaged one
    // (cut short, or with a grid that does not parse) gives what is still sound in it: the
    // completed mark, the best time and a sound solution, with no unfinished attempt; the
    // result is then true.
    bool load_progress(PuzzleProgress& record, const std::string& file,
                       const std::string& collection, const std::string& name) const;

    // Writes the whole file anew through a temporary file, so a failed save leaves the
    // previous one intact. Another program may have saved the same puzzle meanwhile: a
    // completion or a better best time already on disk is kept. Throws std::runtime_error
    // "SaveManager::save_progress: could not save to file <path>".
    void save_progress(const PuzzleProgress& record, const std::string& file,
                       const std::string& collection, const std::string& name) const;

    // Renames the damaged progress file of the puzzle to <path>.damaged, for the curious, and
    // saves what was salvaged from it in its place. Throws like save_progress.
    void set_aside_damaged(const PuzzleProgress& salvaged, const std::string& file,
                           const std::string& collection, const std::string& name) const;

    // The completed puzzles, brought up to date first (cheap when the records did not change).
    const SolvedPuzzles& solved_puzzles() const;

    // Lower-case letters and digits, '_' for white space, "and" for '&', '-' for '/', ':' and
    // '\'; everything else dropped; at most 32 characters.
    static std::string slugify(const std::string& text);

private:
    // What one collection folder holds: which progress file belongs to which puzzle file.
    // Built when the folder is first needed and kept current by this program's saves; built
    // again when another program changed the folder.
    struct FolderIndex {
        std::map<std::string, std::string> record_of_file; // puzzle path -> progress file name
        std::set<std::string> used_names;
        std::timespec modified{};
        bool exists = false;
    };

    // canonical_file_path, with the folders remembered.
    std::string key_of(const std::string& file) const;
    void remember_owner(FolderIndex& index, const std::string& owner,
                        const std::string& name) const;
    // Whether a record's `file` value names this puzzle file.
    bool names_puzzle(const std::string& owner, const std::string& file) const;
    // The name of the puzzle file's record in the folder, or null.
    const std::string* own_record(const FolderIndex& index, const std::string& file) const;
    void remember_written(const std::string& folder, const std::string& path,
                          const std::string& key) const;
    std::string folder_of(const std::string& collection) const;
    std::string base_name_of(const std::string& name) const;
    FolderIndex& index_of(const std::string& folder) const;
    void remember_change(const std::string& folder) const;
    std::string choose_name(FolderIndex& index, const std::string& folder, const std::string& file,
                            const std::string& base) const;
    void write_record(const PuzzleProgress& record, const std::string& path) const;

    const Paths* paths_;
    mutable SolvedPuzzles solved_;
    mutable std::map<std::string, FolderIndex> indexes;
    mutable std::map<std::string, std::string> canonical_folders;
};

#pragma once

#include "paths/paths.hpp"
#include "save/puzzle_progress.hpp"

#include <string>

// Finds, reads and writes the progress files: one ".psv" file per puzzle, in a folder per
// collection below the saves directory, named after the puzzle.
class SaveManager {
public:
    explicit SaveManager(const Paths* paths) : paths_(paths) {}

    // The progress file of this puzzle file: <saves>/<collection>/<name>[k].psv, the first
    // candidate that is free or already belongs to this file.
    std::string progress_path(const std::string& file, const std::string& collection,
                              const std::string& name) const;

    // A missing or unreadable progress file gives a fresh record for the file.
    void load_progress(PuzzleProgress& record, const std::string& file,
                       const std::string& collection, const std::string& name) const;

    // Writes the whole file anew through a temporary file, so a failed save leaves the
    // previous one intact. Throws std::runtime_error
    // "SaveManager::save_progress: could not save to file <path>".
    void save_progress(const PuzzleProgress& record, const std::string& file,
                       const std::string& collection, const std::string& name) const;

    // Lower-case letters and digits, '_' for white space, "and" for '&', '-' for '/', ':' and
    // '\'; everything else dropped; at most 32 characters.
    static std::string slugify(const std::string& text);

private:
    const Paths* paths_;
};

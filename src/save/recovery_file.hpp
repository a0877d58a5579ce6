#pragma once

#include "model/puzzle.hpp"
#include "paths/paths.hpp"

#include <optional>
#include <string>

// An editor puzzle that was not saved when the program had to end (logout, shutdown),
// kept in the per-user folder until the next start offers it back.
struct RecoveredPuzzle {
    Puzzle puzzle;
    // The file the puzzle was being edited from; empty for a puzzle never saved.
    std::string origin;
};

// Writes the puzzle and its origin to the recovery folder, replacing an older recovery.
// Throws like save_puzzle_file.
void write_recovery(const Paths& paths, const Puzzle& puzzle, const std::string& origin);

// The puzzle of the recovery folder, or nothing when there is none or it cannot be read.
std::optional<RecoveredPuzzle> read_recovery(const Paths& paths);

// Removes the recovery folder's files; nothing happens when there are none.
void discard_recovery(const Paths& paths);

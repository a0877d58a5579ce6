// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/record_lock.hpp"
#include "model/puzzle.hpp"
#include "paths/paths.hpp"

#include <optional>
#include <string>
#include <vector>

// An editor puzzle with changes its author has not saved, as the editor last wrote it.
struct RecoveredPuzzle {
    Puzzle puzzle;
    // The file the puzzle was being edited from; empty for a puzzle never saved, and for
    // one whose origin cannot be saved to (see is_acceptable_origin).
    std::string origin;
    // The origin the recovery named when it was refused.
    std::string refused_origin;
};

// Where one editor keeps its unsaved drawing: a file of its own in the recovery folder,
// replaced whole at every write, so that a kill at any moment leaves the last write or the
// one before. The editor holds the file's lock for as long as it lives: another running
// program neither offers it nor writes it. Once its program is gone, the next start offers
// it back; it goes only when the author saved the puzzle or discarded the changes.
class RecoveryFile {
public:
    // A new recovery file for this program's editor; nothing is written yet.
    static RecoveryFile create(const Paths& paths);
    // Takes over the recovery file at path, left by a program that is gone; nothing when a
    // running program holds it.
    static std::optional<RecoveryFile> claim(const std::string& path);

    // Replaces the file with the puzzle and its origin. Throws std::runtime_error when
    // there is no user folder, FileWriteError when the file cannot be written.
    void write(const Puzzle& puzzle, const std::string& origin);
    // Removes the file; nothing happens when it was never written.
    void discard();
    const std::string& path() const { return file; }

private:
    RecoveryFile(std::string path, RecordLock lock);

    std::string file;
    RecordLock lock;
};

// The recovery files that no running program holds, oldest first.
std::vector<std::string> unclaimed_recoveries(const Paths& paths);

// The puzzle in the recovery file at path, or nothing when it cannot be read. An origin
// that cannot be saved to is moved to refused_origin.
std::optional<RecoveredPuzzle> read_recovery(const std::string& path);

// Whether the editor may save a recovered puzzle back to origin: an absolute path with a
// puzzle file's extension, naming a regular file or none, in a folder the user can write.
bool is_acceptable_origin(const std::string& origin);

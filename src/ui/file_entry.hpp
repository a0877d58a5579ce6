// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "formats/puzzle_data.hpp"
#include "generate/difficulty.hpp"
#include "save/puzzle_progress.hpp"
#include "ui/grid_thumbnail.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class SaveManager;

enum class FileEntryKind : int {
    DIRECTORY = 0,
    OTHER_FILE = 1, // a file of the kind the browser chooses, other than a puzzle (a picture)
    PUZZLE_FILE = 2,
};

// The orders the list can be sorted in. Folders always come first, by name.
enum class FileSortOrder : int {
    NAME = 0,
    SIZE = 1,       // puzzle area, smallest first
    COMPLETION = 2, // never played, then started, then completed
    DIFFICULTY = 3, // easy to expert, then puzzles without a grade
};

// The extension is compared without regard to case, as the puzzle screen opens X.NON as .non.
bool is_puzzle_file_name(const std::string& name);
// The file name or path ends in one of the extensions (lower case, with the dot), compared
// without regard to case.
bool has_extension_among(const std::string& name, const std::vector<std::string>& extensions);
// Hidden names start with a dot.
bool is_hidden_name(const std::string& name);
// Files left by an interrupted save (".tmp" anywhere in the name) and progress files set
// aside as damaged are never listed, whatever the hidden setting.
bool is_scratch_file_name(const std::string& name);

// How many of the puzzle files directly inside a folder are solved.
struct FolderTally {
    int solved = 0;
    int puzzles = 0;
};

struct FileEntry {
    std::string name; // without directory
    std::string path;
    FileEntryKind kind = FileEntryKind::OTHER_FILE;
    // Null until loaded; shared so that a record may outlive the panel's entry.
    std::shared_ptr<PuzzleSummary> summary;
    std::shared_ptr<PuzzleProgress> progress;
    // Why the puzzle cannot be played, in plain words; empty when it reads well. Known once
    // the summary is loaded.
    std::string problem;
    // The picture of the solution or progress, made when the row is first drawn and dropped
    // when it has been out of sight for long.
    std::shared_ptr<GridThumbnail> thumbnail;
    // The puzzle's difficulty, worked out in the background: `graded` is false until the
    // answer came, and `grade` is empty for a puzzle without a settled grade.
    bool graded = false;
    std::optional<Difficulty> grade;
    // A folder's solved puzzles, once counted.
    std::optional<FolderTally> tally;

    bool loaded() const { return summary != nullptr; }
    bool fully_loaded() const { return summary != nullptr && progress != nullptr; }
};

// Directories first, then by name comparing bytes (upper case before lower case).
bool entry_listed_before(const FileEntry& a, const FileEntry& b);
// The same, with puzzle files ordered by order first. Entries not loaded yet, and puzzles
// that cannot be played, come after the others of their kind.
bool entry_sorted_before(const FileEntry& a, const FileEntry& b, FileSortOrder order);

// Reads the entry's summary and checks that the puzzle can be read, as the puzzle screen will
// read it. Never throws: a puzzle that fails gets a problem, in plain words.
void load_entry_summary(FileEntry& entry);
// Reads the entry's progress record (after its summary, which names it). Never throws: a
// malformed record counts as never played.
void load_entry_progress(FileEntry& entry, const SaveManager* save_manager);

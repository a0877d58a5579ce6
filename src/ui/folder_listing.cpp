// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/folder_listing.hpp"

#include "formats/puzzle_file.hpp"
#include "save/save_manager.hpp"
#include "save/solved_puzzles.hpp"
#include "text/translate.hpp"
#include "ui/puzzle_grades.hpp"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Reads one folder level into entries and answers questions about it: how many of its puzzles are
// solved, and which unsolved one follows a given puzzle. The tally and the search for the next
// puzzle both start from list_folder, so they see the same files under the same rules for hidden
// names. The search then sorts the puzzles, finds the given one and goes round the list from
// there. Errors of the file system end in a shorter list or an empty path instead of an exception
// where the calls take an error code.
bool is_directory(const fs::directory_entry& entry) {
    std::error_code error;
    // An entry whose type cannot be determined counts as no folder and goes on to the tests of its
    // name.
    return entry.is_directory(error);
}

// Loads the whole file just to see whether that throws, which makes it the costly test of a
// candidate.
bool can_be_read(const std::string& path) {
    try {
        load_puzzle_file(path);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

} // namespace

std::vector<FileEntry> list_folder(const std::string& directory, bool show_hidden,
                                   const std::function<bool(const std::string&)>& filter) {
    std::vector<FileEntry> entries;
    if (directory.empty()) {
        return entries;
    }
    std::error_code error;
    fs::directory_iterator it(directory, error);
    // The error is tested before the iterator, both after opening and after each step, so a
    // failure ends the loop and keeps the entries read so far.
    for (const fs::directory_iterator end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        if (!show_hidden && is_hidden_name(name)) {
            continue;
        }
        FileEntry entry;
        // Folders are recognised before the tests of names below, so neither the scratch names nor
        // the filter leave one out.
        if (is_directory(*it)) {
            entry.kind = FileEntryKind::DIRECTORY;
        } else if (is_scratch_file_name(name)) {
            continue;
        } else if (filter) {
            if (!filter(name)) {
                continue;
            }
            entry.kind = FileEntryKind::OTHER_FILE;
        } else if (is_puzzle_file_name(name)) {
            entry.kind = FileEntryKind::PUZZLE_FILE;
        } else {
            continue;
        }
        entry.name = std::move(name);
        entry.path = it->path().string();
        entries.push_back(std::move(entry));
    }
    return entries;
}

FolderTally tally_folder(const std::string& directory, bool show_hidden,
                         const SolvedPuzzles& solved) {
    FolderTally tally;
    // Listed without a filter, because with one the files come back as OTHER_FILE and none would
    // be counted.
    for (const FileEntry& entry : list_folder(directory, show_hidden)) {
        if (entry.kind == FileEntryKind::PUZZLE_FILE) {
            tally.puzzles += 1;
            tally.solved += solved.is_solved(entry.path) ? 1 : 0;
        }
    }
    return tally;
}

std::string tally_text(const FolderTally& tally) {
    if (tally.puzzles == 0) {
        return "";
    }
    return fill_in(tr_plural("{0} of {1} solved", "{0} of {1} solved", tally.puzzles),
                   {std::to_string(tally.solved), std::to_string(tally.puzzles)});
}

std::string next_unsolved_puzzle(const std::string& path, FileSortOrder order, bool show_hidden,
                                 const SaveManager& saves, const PuzzleGrades* grades) {
    std::error_code error;
    // Made absolute so that a bare file name also has a parent folder to list.
    const fs::path absolute = fs::absolute(path, error);
    if (error || !absolute.has_parent_path()) {
        return "";
    }
    std::vector<FileEntry> puzzles = list_folder(absolute.parent_path().string(), show_hidden);
    std::erase_if(puzzles,
                  [](const FileEntry& entry) { return entry.kind != FileEntryKind::PUZZLE_FILE; });
    // By name needs nothing more; the other orders need what the browser sorts them by.
    if (order != FileSortOrder::NAME) {
        for (FileEntry& entry : puzzles) {
            entry.summary = std::make_shared<PuzzleSummary>(load_puzzle_summary(entry.path));
            load_entry_progress(entry, &saves);
            // A puzzle without an answer yet stays ungraded; nothing is requested or waited for
            // here.
            if (grades && order == FileSortOrder::DIFFICULTY) {
                if (const auto answer = grades->answer(entry.path)) {
                    entry.graded = true;
                    entry.grade = answer->difficulty;
                }
            }
        }
    }
    std::sort(puzzles.begin(), puzzles.end(), [order](const FileEntry& a, const FileEntry& b) {
        return entry_sorted_before(a, b, order);
    });

    const std::string name = absolute.filename().string();
    // Compared by name, not by path: all the puzzles come from one folder, and the path given may
    // be spelled differently.
    const auto found = std::find_if(puzzles.begin(), puzzles.end(),
                                    [&](const FileEntry& entry) { return entry.name == name; });
    // A puzzle the browser does not list (a hidden one, say) goes on from the folder's start.
    const std::size_t count = puzzles.size();
    const std::size_t first =
        found == puzzles.end() ? 0 : static_cast<std::size_t>(found - puzzles.begin()) + 1;
    // The given puzzle itself is left out. With 5 puzzles and the given one at index 3, first is 4
    // and the 4 candidates are 4, 0, 1 and 2; if it is not listed, all 5 are tried from index 0.
    const std::size_t candidates = found == puzzles.end() ? count : count - 1;
    const SolvedPuzzles& solved = saves.solved_puzzles();
    for (std::size_t step = 0; step < candidates; ++step) {
        // With no puzzles there are no candidates, so the remainder is never taken by zero.
        const FileEntry& candidate = puzzles[(first + step) % count];
        // The solved test comes first, so that only unsolved puzzles are loaded.
        if (!solved.is_solved(candidate.path) && can_be_read(candidate.path)) {
            return candidate.path;
        }
    }
    return "";
}

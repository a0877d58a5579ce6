// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/file_entry.hpp"

#include "files/atomic_file.hpp"
#include "files/error_messages.hpp"
#include "formats/file_names.hpp"
#include "formats/puzzle_file.hpp"
#include "formats/puzzle_format.hpp"
#include "model/puzzle.hpp"
#include "save/progress_key.hpp"
#include "save/save_manager.hpp"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <tuple>

namespace {

// Completed puzzles last; a record not loaded yet sorts with the puzzles never played.
int completion_rank(const FileEntry& entry) {
    if (!entry.progress) {
        return 0;
    }
    if (entry.progress->completed) {
        return 2;
    }
    return entry.progress->time != 0 ? 1 : 0;
}

// Easy first; a puzzle without a grade, or not graded yet, after every graded one.
int difficulty_rank(const FileEntry& entry) {
    return entry.grade ? static_cast<int>(*entry.grade)
                       : static_cast<int>(std::size(all_difficulties));
}

// Needs a loaded summary. The width is widened first so that the product is computed in 64 bits.
int64_t area_of(const FileEntry& entry) {
    return static_cast<int64_t>(entry.summary->width) * entry.summary->height;
}

// Reads the whole puzzle as the puzzle screen does; the reason when it cannot be played, in
// the words of the load error messages.
std::string problem_of(const std::string& path) {
    // The puzzle read here is thrown away; what counts is whether reading it throws.
    try {
        load_puzzle_file(path);
    } catch (const std::exception& error) {
        return plain_reason(error, path);
    }
    return "";
}

} // namespace

bool is_puzzle_file_name(const std::string& name) {
    return codec_with_extension(name) != nullptr;
}

bool has_extension_among(const std::string& name, const std::vector<std::string>& extensions) {
    const std::string extension = extension_of(name);
    return !extension.empty() &&
           std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

bool is_hidden_name(const std::string& name) {
    return !name.empty() && name.front() == '.';
}

bool is_scratch_file_name(const std::string& name) {
    return is_temporary_file_name(name) || name.find(".tmp") != std::string::npos ||
           name.ends_with(".damaged");
}

bool entry_listed_before(const FileEntry& a, const FileEntry& b) {
    const bool a_directory = a.kind == FileEntryKind::DIRECTORY;
    const bool b_directory = b.kind == FileEntryKind::DIRECTORY;
    if (a_directory != b_directory) {
        return a_directory;
    }
    // std::string compares as unsigned bytes.
    return a.name < b.name;
}

bool entry_sorted_before(const FileEntry& a, const FileEntry& b, FileSortOrder order) {
    if (order == FileSortOrder::NAME || a.kind == FileEntryKind::DIRECTORY ||
        b.kind == FileEntryKind::DIRECTORY) {
        return entry_listed_before(a, b);
    }
    // Not loaded, or not playable: after the others.
    const bool a_unknown = !a.loaded() || !a.problem.empty();
    const bool b_unknown = !b.loaded() || !b.problem.empty();
    if (a_unknown || b_unknown) {
        return std::tie(a_unknown, a.name) < std::tie(b_unknown, b.name);
    }
    if (order == FileSortOrder::SIZE) {
        const int64_t a_area = area_of(a);
        const int64_t b_area = area_of(b);
        return std::tie(a_area, a.summary->width, a.name) <
               std::tie(b_area, b.summary->width, b.name);
    }
    if (order == FileSortOrder::DIFFICULTY) {
        const int a_grade = difficulty_rank(a);
        const int b_grade = difficulty_rank(b);
        return std::tie(a_grade, a.name) < std::tie(b_grade, b.name);
    }
    const int a_rank = completion_rank(a);
    const int b_rank = completion_rank(b);
    return std::tie(a_rank, a.name) < std::tie(b_rank, b.name);
}

void load_entry_summary(FileEntry& entry) {
    entry.summary = std::make_shared<PuzzleSummary>(load_puzzle_summary(entry.path));
    entry.problem = problem_of(entry.path);
}

void load_entry_progress(FileEntry& entry, const SaveManager* save_manager) {
    auto progress = std::make_shared<PuzzleProgress>(entry.path);
    const PuzzleSummary summary = entry.summary ? *entry.summary : PuzzleSummary();
    // Found as the puzzle screen finds them, so that both use the same progress file.
    const ProgressKey key = progress_key(summary.collection, summary.id, summary.title, entry.path);
    if (save_manager) {
        try {
            save_manager->load_progress(*progress, entry.path, key.collection, key.name);
        } catch (const std::exception&) {
            // A malformed progress file: list the puzzle as never played.
            *progress = PuzzleProgress(entry.path);
        }
    }
    entry.progress = progress;
    entry.thumbnail.reset();
}

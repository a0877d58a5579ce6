// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/save_manager.hpp"

#include "files/atomic_file.hpp"
#include "files/file_error.hpp"
#include "files/folder_lock.hpp"
#include "files/regular_file.hpp"
#include "formats/grid_text.hpp"
#include "formats/text_helpers.hpp"
#include "save/canonical_path.hpp"
#include "save/saved_view.hpp"
#include "save/stable_hash.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <vector>

namespace {

constexpr std::size_t max_slug_length = 32;
constexpr int max_candidates = 9999;
const std::string progress_extension = ".psv";
const std::string damaged_suffix = ".damaged";
// Two 1024 x 1024 grids with their colour lines take about 2 MB.
constexpr std::size_t max_progress_file_size = std::size_t{16} << 20;

// The `file` value of an existing progress file, or "" when it has none.
std::string file_of_progress(std::istream& in) {
    std::string line;
    while (read_line(in, line)) {
        auto [key, value] = parse_property_line(line);
        if (key == "file") {
            return value;
        }
    }
    return "";
}

// The progress file at path as a stream; nothing when it is missing or is not a progress
// file at all: anything but a regular file (a named pipe, a link to a device), or a file
// larger than any progress file, is never read.
std::optional<std::istringstream> open_progress_file(const std::string& path,
                                                     ReadRefusal* refusal = nullptr) {
    std::optional<std::string> text = read_regular_file(path, max_progress_file_size, refusal);
    if (!text) {
        return std::nullopt;
    }
    return std::istringstream(std::move(*text));
}

std::string file_of_progress(const std::string& path) {
    auto in = open_progress_file(path);
    return in ? file_of_progress(*in) : "";
}

// Reads the record; false when the file is damaged. A grid block that does not parse is
// dropped, and a file cut short lacks some of the lines every save writes. What is left of
// a damaged file is what cannot mislead: the completed mark, the best time and a sound
// solution; the unfinished attempt starts afresh.
bool read_progress(std::istream& in, PuzzleProgress& record) {
    bool sound = true;
    std::set<std::string> seen;
    std::string line;
    while (read_line(in, line)) {
        auto [key, value] = parse_property_line(line);
        seen.insert(key);
        if (key == "file") {
            record.file = value;
        } else if (key == "completed") {
            record.completed = value == "yes";
        } else if (key == "best_time") {
            record.best_time = static_cast<uint32_t>(parse_time(value));
        } else if (key == "time") {
            record.time = static_cast<uint32_t>(parse_time(value));
        } else if (key == "solution" || key == "progress") {
            PuzzleGrid& grid = key == "solution" ? record.solution : record.progress;
            try {
                read_grid_block(in, grid);
            } catch (const std::exception&) {
                grid = PuzzleGrid();
                sound = false;
            }
        } else {
            read_saved_view_line(key, value, record.view);
        }
    }
    complete_saved_view(record.view);
    for (const char* key : {"file", "completed", "best_time", "time", "progress"}) {
        sound = sound && seen.contains(key);
    }
    if (!sound) {
        record.time = 0;
        record.progress = PuzzleGrid();
    }
    return sound;
}

// What another program saved for the same puzzle since this one read the record survives:
// a puzzle once completed stays completed, and a best time only ever improves.
void merge_saved(PuzzleProgress& record, const PuzzleProgress& saved) {
    if (saved.completed) {
        if (!record.completed || record.solution.cells().empty()) {
            record.solution = saved.solution;
        }
        record.completed = true;
    }
    if (saved.best_time != 0 && (record.best_time == 0 || saved.best_time < record.best_time)) {
        record.best_time = saved.best_time;
    }
}

bool same_time(const std::timespec& a, const std::timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

std::string progress_text(const PuzzleProgress& record) {
    std::ostringstream out;
    out << "file \"" << escape(record.file) << "\"\n";
    out << "completed " << (record.completed ? "yes" : "no") << '\n';
    out << "best_time \"" << format_time(record.best_time, true) << "\"\n";
    out << "time \"" << format_time(record.time, true) << "\"\n";
    if (record.view) {
        write_saved_view(out, *record.view);
    }
    // A block without rows would let the reader take the next line ("progress") for one of
    // its colour lines, and the progress grid for the solution. Only damaged files give a
    // completed record without a solution. A puzzle saved from the editor has a solution,
    // the author's picture, without being completed.
    if (!record.solution.cells().empty()) {
        out << "solution\n";
        write_grid_block(out, record.solution);
        out << '\n';
    }
    out << "progress\n";
    write_grid_block(out, record.progress);
    out << '\n';
    return out.str();
}

} // namespace

std::string SaveManager::slugify(const std::string& text) {
    std::string slug;
    for (char c : text) {
        if (is_space(c)) {
            slug += '_';
        } else if (is_letter(c) || is_digit(c)) {
            slug += to_lower(std::string(1, c));
        } else if (c == '&') {
            slug += "and";
        } else if (c == '/' || c == ':' || c == '\\') {
            slug += '-';
        }
    }
    if (slug.size() > max_slug_length) {
        slug.resize(max_slug_length);
    }
    return slug;
}

std::string SaveManager::folder_of(const std::string& collection) const {
    std::string c = slugify(collection);
    if (c.empty()) {
        c = "default";
    }
    const char separator = paths_->separator;
    return paths_->saves_dir() + separator + c + separator;
}

std::string SaveManager::base_name_of(const std::string& name) const {
    std::string n = slugify(name);
    return n.empty() ? "untitled" : n;
}

SaveManager::FolderIndex& SaveManager::index_of(const std::string& folder) const {
    struct stat status {};
    const bool exists = ::stat(folder.c_str(), &status) == 0;
    auto found = indexes.find(folder);
    if (found != indexes.end() && found->second.exists == exists &&
        (!exists || same_time(found->second.modified, status.st_mtim))) {
        return found->second;
    }
    FolderIndex& index = indexes[folder];
    index = FolderIndex();
    index.exists = exists;
    index.modified = status.st_mtim;
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator it(exists ? folder : std::string(), error);
    for (const std::filesystem::directory_iterator end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.ends_with(progress_extension)) {
            names.push_back(name);
        }
    }
    // In name order, so that of two records naming one puzzle the same one always wins.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        index.used_names.insert(name);
        remember_owner(index, file_of_progress(folder + name), name);
    }
    return index;
}

std::string SaveManager::key_of(const std::string& file) const {
    return canonical_file_path(file, &canonical_folders);
}

void SaveManager::remember_owner(FolderIndex& index, const std::string& owner,
                                 const std::string& name) const {
    index.record_of_file.emplace(key_of(owner), name);
    // An older record may name its puzzle through a link; the same typed path finds it.
    if (!owner.empty() && owner.front() == '/') {
        index.record_of_file.emplace(owner, name);
    }
}

bool SaveManager::names_puzzle(const std::string& owner, const std::string& file) const {
    return owner == file || key_of(owner) == key_of(file);
}

void SaveManager::remember_change(const std::string& folder) const {
    struct stat status {};
    FolderIndex& index = indexes[folder];
    index.exists = ::stat(folder.c_str(), &status) == 0;
    index.modified = status.st_mtim;
}

std::string SaveManager::choose_name(FolderIndex& index, const std::string& folder,
                                     const std::string& file, const std::string& base) const {
    // A candidate the index does not know may have been written by another program since the
    // index was built; it is looked at before it is taken.
    const auto free_or_own = [&](const std::string& name) {
        if (index.used_names.contains(name)) {
            return false;
        }
        ReadRefusal refusal{};
        auto in = open_progress_file(folder + name, &refusal);
        if (!in) {
            // Something that is not a progress file holds the name: it is left alone.
            return refusal == ReadRefusal::MISSING;
        }
        const std::string owner = file_of_progress(*in);
        index.used_names.insert(name);
        remember_owner(index, owner, name);
        return names_puzzle(owner, file);
    };
    for (int k = 0; k < max_candidates; ++k) {
        const std::string name = base + (k == 0 ? "" : std::to_string(k)) + progress_extension;
        if (free_or_own(name)) {
            return name;
        }
    }
    const std::string hashed = base + "-" + stable_hash_of(file);
    for (int k = 0;; ++k) {
        const std::string name =
            hashed + (k == 0 ? "" : "-" + std::to_string(k)) + progress_extension;
        if (free_or_own(name)) {
            return name;
        }
    }
}

std::string SaveManager::progress_path(const std::string& file, const std::string& collection,
                                       const std::string& name) const {
    const std::string folder = folder_of(collection);
    FolderIndex& index = index_of(folder);
    if (const std::string* own = own_record(index, file)) {
        return folder + *own;
    }
    return folder + choose_name(index, folder, key_of(file), base_name_of(name));
}

const std::string* SaveManager::own_record(const FolderIndex& index,
                                           const std::string& file) const {
    for (const std::string& key : {key_of(file), file}) {
        const auto own = index.record_of_file.find(key);
        if (own != index.record_of_file.end()) {
            return &own->second;
        }
    }
    return nullptr;
}

bool SaveManager::load_progress(PuzzleProgress& record, const std::string& file,
                                const std::string& collection, const std::string&) const {
    record = PuzzleProgress(file);
    if (paths_->user_dir.empty()) {
        return false;
    }
    const std::string folder = folder_of(collection);
    const FolderIndex& index = index_of(folder);
    const std::string* own = own_record(index, file);
    if (!own) {
        return false;
    }
    auto in = open_progress_file(folder + *own);
    if (!in) {
        return false;
    }
    PuzzleProgress saved(file);
    const bool sound = read_progress(*in, saved);
    // A record belongs to the puzzle its `file` line names and to no other.
    if (!names_puzzle(saved.file, file)) {
        return false;
    }
    record = std::move(saved);
    record.file = file;
    return !sound;
}

void SaveManager::write_record(const PuzzleProgress& record, const std::string& path) const {
    try {
        write_file_atomically(path, progress_text(record));
    } catch (const std::system_error& error) {
        throw FileWriteError("SaveManager::save_progress: could not save to file " + path,
                             error.code());
    }
}

void SaveManager::save_progress(const PuzzleProgress& record, const std::string& file,
                                const std::string& collection, const std::string& name) const {
    // Without a per-user folder the saves folder would land below the file system's root.
    if (paths_->user_dir.empty()) {
        throw std::runtime_error("SaveManager::save_progress: there is no folder to save in");
    }
    const std::string folder = folder_of(collection);
    try {
        std::filesystem::create_directories(folder);
    } catch (const std::filesystem::filesystem_error& error) {
        throw FileWriteError("SaveManager::save_progress: could not create the folder " + folder,
                             error.code());
    }
    // Another instance of the program may save the same puzzle, or choose a name in the same
    // folder, at the same moment: one at a time reads, merges and writes.
    FolderLock lock(folder);
    const std::string path = progress_path(file, collection, name);
    PuzzleProgress merged = record;
    // Records name their puzzle by its one canonical path, so that however it is typed, and
    // from whichever folder, it finds its own record and no other. An older record found
    // by the path as typed is rewritten that way here.
    merged.file = key_of(file);
    if (auto in = open_progress_file(path)) {
        PuzzleProgress saved;
        read_progress(*in, saved);
        if (names_puzzle(saved.file, file)) {
            merge_saved(merged, saved);
        }
    }
    write_record(merged, path);
    remember_written(folder, path, merged.file);
    if (merged.completed) {
        solved_.note_completed(folder, merged.file);
    }
}

const SolvedPuzzles& SaveManager::solved_puzzles() const {
    const std::string saves = paths_->user_dir.empty() ? "" : paths_->saves_dir();
    if (solved_.saves_folder() != saves) {
        solved_ = SolvedPuzzles(saves);
    }
    solved_.refresh();
    return solved_;
}

void SaveManager::remember_written(const std::string& folder, const std::string& path,
                                   const std::string& key) const {
    FolderIndex& index = indexes[folder];
    const std::string written = std::filesystem::path(path).filename().string();
    // The name may have served another spelling of the same puzzle before.
    std::erase_if(index.record_of_file, [&](const auto& entry) { return entry.second == written; });
    index.used_names.insert(written);
    index.record_of_file[key] = written;
    remember_change(folder);
}

void SaveManager::set_aside_damaged(const PuzzleProgress& salvaged, const std::string& file,
                                    const std::string& collection, const std::string& name) const {
    const std::string folder = folder_of(collection);
    FolderLock lock(folder);
    const std::string path = progress_path(file, collection, name);
    std::error_code ignored;
    std::filesystem::rename(path, path + damaged_suffix, ignored);
    PuzzleProgress record = salvaged;
    record.file = key_of(file);
    write_record(record, path);
    remember_written(folder, path, record.file);
}

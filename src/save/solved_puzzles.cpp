// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/solved_puzzles.hpp"

#include "files/regular_file.hpp"
#include "formats/text_helpers.hpp"

#include <filesystem>
#include <sstream>
#include <sys/stat.h>
#include <system_error>
#include <time.h>

namespace {

// A record set aside as "name.psv.damaged" does not end in this and is passed over.
const std::string progress_extension = ".psv";
// The `file` and `completed` lines come first in every record; a path is at most 4096 bytes.
constexpr std::size_t header_bytes = 8192;

bool modified_at(const std::string& path, std::timespec& modified) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return false;
    }
    modified = status.st_mtim;
    return true;
}

// Tests for equality, not for later: a folder whose time moved backwards has changed as well.
bool same_time(const std::timespec& a, const std::timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// A folder changed within the last seconds may change again within the same tick of the file
// system's clock, unseen: it is read again until its time lies well in the past.
bool settled(const std::timespec& modified) {
    std::timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // Whole seconds are compared, so a difference of 3 is needed, which means more than two
    // seconds have really passed. A time in the future gives a negative difference and stays
    // unsettled.
    return now.tv_sec - modified.tv_sec > 2;
}

} // namespace

SolvedPuzzles::SolvedPuzzles(std::string saves_folder) : saves(std::move(saves_folder)) {}

// Works on two levels: the time of the saves folder tells whether collection folders came or went,
// and each folder's own time whether its records changed. When all times are settled and equal, a
// call costs one stat for each folder and reads no file.
void SolvedPuzzles::refresh() {
    if (saves.empty()) {
        return;
    }
    std::timespec modified{};
    if (!modified_at(saves, modified)) {
        folders.clear();
        saves_listed = false;
        return;
    }
    if (!saves_listed || !saves_settled || !same_time(modified, saves_modified)) {
        saves_listed = true;
        // The time was taken before the listing, so a change made while listing shows up as a
        // different time at the next call.
        saves_modified = modified;
        saves_settled = settled(modified);
        std::map<std::string, Folder> listed;
        std::error_code error;
        std::filesystem::directory_iterator it(saves, error);
        for (const std::filesystem::directory_iterator end; !error && it != end;
             it.increment(error)) {
            std::error_code kind_error;
            if (it->is_directory(kind_error)) {
                const std::string folder = it->path().string();
                const auto known = folders.find(folder);
                // A known folder keeps its completed set and its times, and so is not read again
                // just because a neighbour appeared. Folders no longer listed are dropped by the
                // assignment after the loop.
                listed[folder] = known != folders.end() ? std::move(known->second) : Folder();
            }
        }
        folders = std::move(listed);
    }
    for (auto& [folder, index] : folders) {
        std::timespec folder_modified{};
        // Saving a record goes through a temporary file, which changes the folder's time even when
        // the record's name stays the same.
        if (modified_at(folder, folder_modified) &&
            (!index.settled || !same_time(folder_modified, index.modified))) {
            index.modified = folder_modified;
            index.settled = settled(folder_modified);
            read_folder(folder, index);
        }
    }
}

void SolvedPuzzles::read_folder(const std::string& folder, Folder& index) const {
    index.completed.clear();
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    for (const std::filesystem::directory_iterator end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.ends_with(progress_extension)) {
            continue;
        }
        std::optional<std::string> start =
            read_regular_file_start(it->path().string(), header_bytes);
        if (!start) {
            continue;
        }
        std::istringstream in(std::move(*start));
        std::string file;
        bool completed = false;
        std::string line;
        // Stops before the grid blocks, whose rows are not property lines.
        for (int lines = 0; lines < 4 && read_line(in, line); ++lines) {
            auto [key, value] = parse_property_line(line);
            if (key == "file") {
                file = value;
            } else if (key == "completed") {
                completed = value == "yes";
            }
        }
        if (completed && !file.empty()) {
            // Older records may hold a relative path or one through a link; is_solved looks up
            // canonical paths only.
            index.completed.insert(canonical_file_path(file, &canonical_folders));
        }
    }
}

// Looks through every collection, so a puzzle solved in one counts as solved in all. The noted
// ones come first because a folder's set may not hold them yet.
bool SolvedPuzzles::is_solved(const std::string& file) const {
    const std::string key = canonical_file_path(file, &canonical_folders);
    if (noted.contains(key)) {
        return true;
    }
    for (const auto& [folder, index] : folders) {
        if (index.completed.contains(key)) {
            return true;
        }
    }
    return false;
}

void SolvedPuzzles::note_completed(const std::string& folder, const std::string& canonical_file) {
    noted.insert(canonical_file);
    std::string key = folder;
    // SaveManager passes the folder with a separator at its end, while the keys from the directory
    // listing have none: "saves/default/" must become "saves/default" to be found.
    while (key.size() > 1 && key.back() == '/') {
        key.pop_back();
    }
    // A folder that was read long after its last change stays read: the one change since is
    // this one. A folder changed recently by others is read again all the same.
    const auto known = folders.find(key);
    if (known != folders.end() && known->second.settled) {
        // Taking over the new time spares the next refresh a reading of the whole folder. The
        // completed set is not extended here; noted answers for this puzzle.
        modified_at(key, known->second.modified);
    }
}

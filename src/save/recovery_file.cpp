// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/recovery_file.hpp"

#include "files/atomic_file.hpp"
#include "files/file_error.hpp"
#include "files/folder_lock.hpp"
#include "formats/file_names.hpp"
#include "formats/grid_text.hpp"
#include "formats/puzzle_file.hpp"
#include "formats/puzzle_format.hpp"
#include "formats/text_helpers.hpp"
#include "save/puzzle_progress.hpp"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Keeps an editor's unsaved puzzle in a recovery file with a lock beside it, and finds and reads
// such files again. A RecoveryFile comes from create or claim and pairs the path with its lock;
// write replaces the file and discard removes it. unclaimed_recoveries first converts an old pair
// of files, then lists those whose lock nobody holds. read_recovery takes the text apart in the
// order write laid it down: origin, drawn cells, puzzle.
const std::string recovery_extension = ".recovery";
// Added after the whole name, so a lock file's extension is ".lock" and the listing of recoveries
// passes over it.
const std::string lock_suffix = ".lock";
// A recovery is one puzzle of the editor; anything far larger is not one of ours.
constexpr std::uintmax_t max_recovery_size = 16u << 20;

std::string recovery_dir(const Paths& paths) {
    return paths.user_dir + paths.separator + "recovery";
}

std::string lock_path_of(const std::string& path) {
    return path + lock_suffix;
}

bool has_puzzle_extension(const fs::path& path) {
    const std::string extension = extension_of(path.string());
    return std::any_of(puzzle_codecs().begin(), puzzle_codecs().end(),
                       [&](const PuzzleCodec& codec) { return codec.extension == extension; });
}

// Older versions kept one recovery as two files, the puzzle and, beside it, its origin
// and drawing. Such a pair becomes a recovery file of today, so that it is offered too.
void convert_old_recovery(const Paths& paths) {
    const std::string folder = recovery_dir(paths);
    const std::string old_puzzle = folder + paths.separator + "puzzle.non";
    const std::string old_origin = folder + paths.separator + "origin";
    std::error_code error;
    // The origin file is the sign of an old pair: a "puzzle.non" without it is left alone.
    if (!fs::exists(old_origin, error)) {
        return;
    }
    const FolderLock one_at_a_time(folder);
    // Looks again now that the lock is taken, since the file may have gone after the first check.
    // symlink_status does not follow links, so a link is refused; error is tested last because
    // file_size sets it.
    if (!fs::is_regular_file(fs::symlink_status(old_origin, error)) ||
        fs::file_size(old_origin, error) > max_recovery_size || error) {
        return;
    }
    try {
        Puzzle puzzle = load_puzzle_file(old_puzzle);
        std::string origin;
        std::ifstream in(old_origin, std::ios::binary);
        std::string line;
        while (read_line(in, line)) {
            auto [key, value] = parse_property_line(line);
            if (key == "file") {
                origin = value;
            } else if (key == "cells") {
                PuzzleGrid cells;
                read_grid_block(in, cells);
                restore_into(puzzle, cells);
            }
        }
        // The temporary ends with this statement and its lock with it, so the listing that follows
        // does not take the new file for one still being edited.
        RecoveryFile::create(paths).write(puzzle, origin);
    } catch (const std::exception&) {
        return; // left as it is: nothing of it is lost
    }
    // Removed only once the new file is written. The origin goes first: if the program stops
    // between the two removals, the puzzle left over is not converted a second time.
    fs::remove(old_origin, error);
    fs::remove(old_puzzle, error);
}

} // namespace

RecoveryFile::RecoveryFile(std::string path, RecordLock held)
    : file(std::move(path)), lock(std::move(held)) {}

RecoveryFile RecoveryFile::create(const Paths& paths) {
    if (paths.user_dir.empty()) {
        // Without a user folder the object has an empty path, on which write throws and discard
        // does nothing.
        return RecoveryFile("", RecordLock());
    }
    const std::string folder = recovery_dir(paths);
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    // The process and the moment: no other editor, in this run or another, has the name.
    static unsigned made = 0;
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    const std::string path = folder + paths.separator + "puzzle-" + std::to_string(now) + "-" +
                             std::to_string(::getpid()) + "-" + std::to_string(++made) +
                             recovery_extension;
    // The lock is taken before the recovery file exists, so another program never finds the file
    // without its lock.
    return RecoveryFile(path, RecordLock(lock_path_of(path)));
}

std::optional<RecoveryFile> RecoveryFile::claim(const std::string& path) {
    RecordLock lock(lock_path_of(path));
    if (lock.held_elsewhere()) {
        return std::nullopt;
    }
    // The lock that was just tested moves into the result, leaving no gap in which another program
    // could take the file.
    return RecoveryFile(path, std::move(lock));
}

void RecoveryFile::write(const Puzzle& puzzle, const std::string& origin) {
    if (file.empty()) {
        throw std::runtime_error("RecoveryFile::write: there is no folder to save in");
    }
    // The puzzle text keeps the clues, colours and properties; the picture drawn in the
    // editor goes before it, with where the puzzle came from: all in one file, so that they
    // are replaced together.
    std::ostringstream text;
    // The puzzle section has to come last, because the reader stops looking for further sections
    // once it has read it.
    text << "file \"" << escape(origin) << "\"\ncells\n";
    write_grid_block(text, puzzle.grid);
    text << "\npuzzle\n";
    write_puzzle(text, puzzle, PuzzleFormat::NON);
    try {
        write_file_atomically(file, text.str());
    } catch (const std::system_error& error) {
        throw FileWriteError("RecoveryFile::write: could not save to file " + file, error.code());
    }
}

void RecoveryFile::discard() {
    if (file.empty()) {
        return;
    }
    std::error_code ignored;
    // The file goes before the lock, so that as long as it exists other programs still find it
    // held.
    fs::remove(file, ignored);
    lock.release_and_remove();
}

std::vector<std::string> unclaimed_recoveries(const Paths& paths) {
    if (paths.user_dir.empty()) {
        return {};
    }
    convert_old_recovery(paths);
    std::vector<std::pair<fs::file_time_type, std::string>> found;
    std::error_code error;
    // A missing folder sets error, so the loop does not run and the list is empty. An error while
    // advancing ends the loop too, keeping what was found so far.
    fs::directory_iterator it(recovery_dir(paths), error);
    for (const fs::directory_iterator end; !error && it != end; it.increment(error)) {
        const fs::path& path = it->path();
        // Separate from the loop's error, so that one file whose status cannot be read does not
        // end the search.
        std::error_code no_status;
        if (path.extension() != recovery_extension || !it->is_regular_file(no_status) ||
            it->is_symlink(no_status)) {
            continue;
        }
        // The lock is a temporary, gone after the test, so being listed reserves nothing; claim
        // tests again when a file is really taken.
        if (RecordLock(lock_path_of(path.string())).held_elsewhere()) {
            continue; // its editor is still open in another window
        }
        found.emplace_back(it->last_write_time(no_status), path.string());
    }
    // Pairs compare by write time first and by path when the times are equal, which puts the
    // oldest in front.
    std::sort(found.begin(), found.end());
    std::vector<std::string> paths_found;
    for (auto& entry : found) {
        paths_found.push_back(std::move(entry.second));
    }
    return paths_found;
}

std::optional<RecoveredPuzzle> read_recovery(const std::string& path) {
    std::error_code error;
    // A link is refused here as in the listing, and the size is checked before anything is read
    // into memory.
    if (!fs::is_regular_file(fs::symlink_status(path, error)) ||
        fs::file_size(path, error) > max_recovery_size || error) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    RecoveredPuzzle recovered;
    PuzzleGrid cells;
    bool has_puzzle = false;
    try {
        std::string line;
        while (!has_puzzle && read_line(in, line)) {
            auto [key, value] = parse_property_line(line);
            if (key == "file") {
                recovered.origin = value;
            } else if (key == "cells") {
                read_grid_block(in, cells);
            } else if (key == "puzzle") {
                read_puzzle(in, recovered.puzzle, PuzzleFormat::NON);
                has_puzzle = true;
            }
        }
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // Catches a file that ended before its puzzle section as well as a puzzle without any cells.
    if (!has_puzzle || recovered.puzzle.width() == 0 || recovered.puzzle.height() == 0) {
        return std::nullopt;
    }
    // The cells come first in the file but can only be copied now that the puzzle has its size; if
    // the sizes differ, restore_into leaves the puzzle as read.
    restore_into(recovered.puzzle, cells);
    if (!recovered.origin.empty() && !is_acceptable_origin(recovered.origin)) {
        recovered.refused_origin = std::move(recovered.origin);
        // A moved-from string has no specified content, so it is emptied explicitly.
        recovered.origin.clear();
    }
    return recovered;
}

bool is_acceptable_origin(const std::string& origin) {
    const fs::path path(origin);
    // System calls read a path only up to its first null character, so the extension checked here
    // could otherwise belong to a different name than the one opened.
    if (origin.empty() || !path.is_absolute() || !has_puzzle_extension(path) ||
        origin.find('\0') != std::string::npos) {
        return false;
    }
    std::error_code error;
    // status follows links, so a link to a regular file is accepted. A file that does not exist
    // passes too, as it can be created again.
    const fs::file_type type = fs::status(path, error).type();
    if (type != fs::file_type::regular && type != fs::file_type::not_found) {
        return false;
    }
    const fs::path folder = path.parent_path();
    // Asks about the folder and not the file, since the file may be missing.
    return fs::is_directory(folder, error) && ::access(folder.c_str(), W_OK) == 0;
}

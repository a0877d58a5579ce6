// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/puzzle_lock.hpp"

#include "save/canonical_path.hpp"
#include "save/stable_hash.hpp"

#include <filesystem>
#include <system_error>

// Locks a puzzle through a file in the user's "locks" folder, named by the hash of the puzzle's
// canonical path, so that different spellings of one path meet at the same lock.
RecordLock lock_puzzle(const Paths& paths, const std::string& puzzle_file) {
    if (paths.user_dir.empty() || puzzle_file.empty()) {
        return RecordLock();
    }
    const std::string folder = paths.user_dir + paths.separator + "locks";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return RecordLock(folder + paths.separator + "puzzle-" +
                      stable_hash_of(canonical_file_path(puzzle_file)) + ".lock");
}

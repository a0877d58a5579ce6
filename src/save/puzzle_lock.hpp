// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/record_lock.hpp"
#include "paths/paths.hpp"

#include <string>

// The lock a window holds on a puzzle file while it plays or edits it, kept in the per-user
// folder under the file's canonical path. Another running program that opens the same file
// finds it taken: it tells its user, and leaves the puzzle's progress record to the window
// that holds the lock. Holds nothing for an empty path or without a per-user folder.
RecordLock lock_puzzle(const Paths& paths, const std::string& puzzle_file);

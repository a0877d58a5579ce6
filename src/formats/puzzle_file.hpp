// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "formats/puzzle_data.hpp"
#include "model/puzzle.hpp"

#include <string>

// Reads the puzzle file at path in the format of its extension. Only regular files of at
// most 64 MB are read: a named pipe would wait for a writer for ever and a device such as
// /dev/zero never ends. Throws std::runtime_error "load_puzzle_file: could not open puzzle
// file <path>", InvalidPuzzleFile for a file above 64 MB, the reader's errors, and
// InvalidPuzzleFile "load_puzzle_file: puzzle has a size of 0" for a puzzle without rows or
// columns. A goal, when asked for, receives the stored solution as read_puzzle gives it.
Puzzle load_puzzle_file(const std::string& path, PuzzleGrid* goal = nullptr);

// What the file browser shows of the puzzle file at path; never throws. A file that is not
// regular or cannot be opened gives an empty summary, a damaged one what could be read.
PuzzleSummary load_puzzle_summary(const std::string& path);

// Writes the puzzle to path in the format of its extension. The whole text is made in memory
// first, so a writer that refuses the puzzle leaves the file as it was. A link at path stays
// a link: the regular file it points to is replaced. Saving over an XML set of puzzles
// replaces its first puzzle, the one it opens as, and keeps the others. Throws
// InvalidPuzzleFile for a puzzle without rows or columns, the writer's UnsupportedFeature,
// NotARegularFile when path (or the file a link points to) is something other than a
// regular file, and FileWriteError when it cannot be written.
void save_puzzle_file(const std::string& path, const Puzzle& puzzle);

// As save_puzzle_file, for a file the program makes rather than one the user opened (the
// output of a conversion): a link at path is not followed but replaced by the new file, so
// an output path never writes over what a link points to.
void export_puzzle_file(const std::string& path, const Puzzle& puzzle);

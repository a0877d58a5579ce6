#pragma once

#include "formats/puzzle_data.hpp"
#include "model/puzzle.hpp"

#include <string>

// Reads the puzzle file at path in the format of its extension. Only regular files are
// read: a named pipe would wait for a writer for ever and a device such as /dev/zero never
// ends. Throws std::runtime_error "load_puzzle_file: could not open puzzle file <path>", the
// reader's errors, and InvalidPuzzleFile "load_puzzle_file: puzzle has a size of 0" for a
// puzzle without rows or columns. A goal, when asked for, receives the stored solution as
// read_puzzle gives it.
Puzzle load_puzzle_file(const std::string& path, PuzzleGrid* goal = nullptr);

// What the file browser shows of the puzzle file at path; never throws. A file that is not
// regular or cannot be opened gives an empty summary, a damaged one what could be read.
PuzzleSummary load_puzzle_summary(const std::string& path);

// Writes the puzzle to path in the format of its extension. The whole text is made in memory
// first, so a writer that refuses the puzzle leaves the file as it was. Throws
// InvalidPuzzleFile for a puzzle without rows or columns, the writer's UnsupportedFeature,
// std::runtime_error "save_puzzle_file: cannot write over <path>" when path is something
// other than a regular file, and FileWriteError when it cannot be written.
void save_puzzle_file(const std::string& path, const Puzzle& puzzle);

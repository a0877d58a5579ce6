#pragma once

#include "model/puzzle.hpp"
#include "paths/paths.hpp"
#include "save/puzzle_progress.hpp"

#include <string>

// A puzzle file read for play: the puzzle with its saved progress restored and every line
// checked, and the progress record. Reading one touches nothing shared with the frame loop,
// so a large file can be read on a worker thread.
struct OpenedPuzzle {
    std::string path;
    Puzzle puzzle;
    PuzzleProgress record;
};

// Throws std::runtime_error "PuzzleView::load: could not open puzzle file <path>" for a file
// that is not a readable regular file, the readers' errors, and InvalidPuzzleFile
// "PuzzleView::load: puzzle has a size of 0".
OpenedPuzzle open_puzzle_file(const std::string& path, const Paths& paths);

// The collection and name its progress is kept under: the "collection" property or
// "Default", and the "id" or "title" property or else the file name without extension.
std::string progress_collection_of(const Puzzle& puzzle);
std::string progress_name_of(const Puzzle& puzzle, const std::string& path);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/puzzle.hpp"
#include "play/cell_animations.hpp"
#include "play/line_states.hpp"
#include "save/puzzle_progress.hpp"
#include "ui/grid_overview_picture.hpp"

#include <optional>
#include <string>

class SaveManager;

// A puzzle file read for play: the puzzle with its saved progress restored, every line
// checked against its clues and for conflicts, and the progress record. Reading one touches nothing
// shared with the frame loop when it is given a save manager of its own, so a large file can be
// read on a worker thread.
struct OpenedPuzzle {
    std::string path;
    Puzzle puzzle;
    // The solution the file stores (see read_puzzle); no cells when it stores none.
    PuzzleGrid goal;
    PuzzleProgress record;
    // The progress file was damaged: the record holds what was sound in it, and the damaged
    // file still has to be set aside.
    bool progress_damaged = false;
    LineStates line_states;
    // What the puzzle screen would make in its first frames, when made with the reading:
    // the grid's likeness and the cells' animations.
    std::optional<GridOverviewPicture> overview;
    std::optional<CellAnimations> cell_animations;
};

// Throws what load_puzzle_file throws.
OpenedPuzzle open_puzzle_file(const std::string& path, const SaveManager& saves);

// The collection and name its progress is kept under: the "collection" property or
// "Default", and the "id" or "title" property or else the file name without extension.
std::string progress_collection_of(const Puzzle& puzzle);
std::string progress_name_of(const Puzzle& puzzle, const std::string& path);

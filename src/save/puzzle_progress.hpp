// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/puzzle.hpp"
#include "model/puzzle_grid.hpp"

#include <cstdint>
#include <optional>
#include <string>

// Where the player was looking in a puzzle: the zoom, the grid point at the centre of the
// puzzle area (in cells from the grid's top-left corner, fractions included) and the cell
// cursor. Kept with the progress, so that reopening a puzzle puts the player back there.
struct SavedView {
    int cell_size = 0;
    double centre_column = 0;
    double centre_row = 0;
    bool cursor_shown = false;
    int cursor_column = 0;
    int cursor_row = 0;

    bool operator==(const SavedView&) const = default;
};

// What the player has done with one puzzle file: solved at all, the best time, and the
// unfinished attempt (cells and elapsed time) or the cells as last solved.
struct PuzzleProgress {
    std::string file;
    bool completed = false;
    uint32_t best_time = 0; // milliseconds; 0 means none yet
    uint32_t time = 0;      // elapsed milliseconds of the unfinished attempt
    PuzzleGrid solution;
    PuzzleGrid progress;
    // Nothing in records written before views were kept: the puzzle is then fitted.
    std::optional<SavedView> view;

    PuzzleProgress() = default;
    explicit PuzzleProgress(std::string file_path) : file(std::move(file_path)) {}

    // Records the grid as progress, or as the solution when solved (which also keeps the
    // better of the two best times and clears the elapsed time).
    void store(const PuzzleGrid& grid, uint32_t elapsed, bool solved);
};

// Copies the stored cells into the puzzle. An empty grid, or one whose width or height
// differs from the puzzle's (the puzzle file was edited after the progress was saved),
// changes nothing: the puzzle opens fresh.
void restore_into(Puzzle& puzzle, const PuzzleGrid& grid);

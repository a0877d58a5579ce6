#pragma once

#include "model/puzzle.hpp"
#include "model/puzzle_grid.hpp"

#include <cstdint>
#include <string>

// What the player has done with one puzzle file: solved at all, the best time, and the
// unfinished attempt (cells and elapsed time) or the cells as last solved.
struct PuzzleProgress {
    std::string file;
    bool completed = false;
    uint32_t best_time = 0; // milliseconds; 0 means none yet
    uint32_t time = 0;      // elapsed milliseconds of the unfinished attempt
    PuzzleGrid solution;
    PuzzleGrid progress;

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

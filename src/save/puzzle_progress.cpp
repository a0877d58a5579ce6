// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/puzzle_progress.hpp"

// Records the outcome of an attempt, and copies stored cells back into a puzzle of the same size.
void PuzzleProgress::store(const PuzzleGrid& grid, uint32_t elapsed, bool solved) {
    if (solved) {
        completed = true;
        time = 0;
        // Zero means no best time yet, so a first solve in 90000 is taken, and a later one in
        // 120000 leaves it.
        if (best_time == 0 || elapsed < best_time) {
            best_time = elapsed;
        }
    } else {
        time = elapsed;
    }
    // The old attempt is dropped in both cases; an unsolved store leaves an earlier solution and
    // the completed mark alone.
    progress = PuzzleGrid();
    (solved ? solution : progress) = grid;
}

void restore_into(Puzzle& puzzle, const PuzzleGrid& grid) {
    // Checked in full before the first cell is set, so a mismatch never leaves the puzzle half
    // restored.
    if (grid.cells().empty() || static_cast<int>(grid.width()) != puzzle.width() ||
        static_cast<int>(grid.height()) != puzzle.height()) {
        return;
    }
    const int width = static_cast<int>(grid.width());
    const int height = static_cast<int>(grid.height());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Cell& cell = grid.at(x, y);
            if (cell.is_filled()) {
                puzzle.set_filled(x, y, cell.color);
            } else if (cell.is_blank()) {
                puzzle.set_blank(x, y);
            } else {
                puzzle.set_unknown(x, y);
            }
        }
    }
}

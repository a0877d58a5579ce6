// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Random 25 x 25 puzzles of the kind solver tournaments use: every cell black with one chance,
// the chance falling linearly from 0.5 for the first puzzle of a set to 0.35 for the last.
// The same seed always gives the same set.

#include "model/puzzle.hpp"

#include <random>

inline constexpr int tournament_side = 25;

inline double tournament_black_share(int index, int count) {
    const double progress = count > 1 ? static_cast<double>(index) / (count - 1) : 0.0;
    return 0.5 - 0.15 * progress;
}

inline Puzzle tournament_puzzle(unsigned seed, int index, int count) {
    std::mt19937_64 random(seed * 1000003ull + static_cast<unsigned>(index));
    std::bernoulli_distribution black(tournament_black_share(index, count));
    Puzzle puzzle;
    puzzle.grid = PuzzleGrid(tournament_side, tournament_side);
    for (Cell& cell : puzzle.grid.edit_cells()) {
        cell = black(random) ? Cell{CellState::FILLED, colors::black}
                             : Cell{CellState::BLANK, colors::black};
    }
    puzzle.mark_all_dirty();
    puzzle.update_lines(true);
    puzzle.clear_cells();
    return puzzle;
}

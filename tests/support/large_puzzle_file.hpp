// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "formats/puzzle_format.hpp"
#include "model/color_palette.hpp"
#include "model/puzzle.hpp"

#include <filesystem>
#include <fstream>
#include <random>

// Writes a 480 x 480 puzzle of random cells as .non: its clues make the file too large to be
// read within one frame.
inline void write_large_random_puzzle(const std::filesystem::path& path, unsigned seed) {
    Puzzle puzzle(default_palette());
    puzzle.resize(480, 480);
    std::mt19937 random(seed);
    for (int y = 0; y < puzzle.height(); ++y) {
        for (int x = 0; x < puzzle.width(); ++x) {
            if (random() % 2) {
                puzzle.set_filled(x, y, Color{0, 0, 0});
            }
        }
    }
    puzzle.update_lines(true);
    puzzle.clear_cells();
    std::ofstream out(path);
    write_puzzle(out, puzzle, PuzzleFormat::NON);
}

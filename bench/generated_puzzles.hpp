// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Puzzle files of a given size for the benchmarks that drive the program: blob pictures, as
// drawn puzzles are, written as .non files with their cells cleared.
#include "ordinary_puzzles.hpp"

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

inline std::string write_blob_puzzle(const std::filesystem::path& folder, int width, int height,
                                     unsigned seed = 7) {
    std::mt19937 random(seed);
    Puzzle puzzle(default_palette());
    puzzle.resize(width, height);
    puzzle.properties["title"] = "Blob " + std::to_string(width) + "x" + std::to_string(height);
    const auto picture = ordinary_puzzles::blob_picture(width, height, random);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (picture[y][x]) {
                puzzle.set_filled(x, y, Color{0, 0, 0});
            }
        }
    }
    puzzle.update_lines(true);
    puzzle.clear_cells();
    std::filesystem::create_directories(folder);
    const auto path =
        folder / ("blob_" + std::to_string(width) + "x" + std::to_string(height) + ".non");
    std::ofstream out(path, std::ios::binary);
    write_puzzle(out, puzzle, PuzzleFormat::NON);
    return path.string();
}

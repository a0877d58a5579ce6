// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// "Ordinary" puzzles for the folder benchmark: pictures of blobs, as drawn puzzles are, rather
// than noise, 10 x 10 to 25 x 25, one in five in three colours. Deterministic for a seed.
#include "formats/puzzle_format.hpp"
#include "model/puzzle.hpp"

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace ordinary_puzzles {

inline std::vector<std::vector<bool>> blob_picture(int width, int height, std::mt19937& random) {
    std::bernoulli_distribution ink(0.55);
    std::vector<std::vector<bool>> picture(height, std::vector<bool>(width));
    for (auto& row : picture) {
        for (int x = 0; x < width; ++x) {
            row[x] = ink(random);
        }
    }
    // Majority smoothing turns the noise into blobs.
    for (int round = 0; round < 2; ++round) {
        auto next = picture;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                int filled = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx;
                        int ny = y + dy;
                        filled +=
                            nx >= 0 && ny >= 0 && nx < width && ny < height && picture[ny][nx];
                    }
                }
                next[y][x] = filled >= 5;
            }
        }
        picture = next;
    }
    return picture;
}

inline Puzzle make_puzzle(int index, std::mt19937& random) {
    std::uniform_int_distribution<int> side(10, 25);
    const int width = side(random);
    const int height = side(random);
    const bool colourful = index % 5 == 4;
    Puzzle puzzle(colourful ? default_multicolor_palette() : default_palette());
    puzzle.resize(width, height);
    puzzle.properties["title"] = "Ordinary " + std::to_string(index + 1);
    const Color inks[] = {Color{0, 0, 0}, Color{255, 0, 0}, Color{0, 0, 255}};
    const auto picture = blob_picture(width, height, random);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (picture[y][x]) {
                // Colour bands across the picture, so runs of different colours touch.
                const Color& ink = colourful ? inks[(x + y) * 3 / (width + height)] : inks[0];
                puzzle.set_filled(x, y, ink);
            }
        }
    }
    puzzle.update_lines(true);
    puzzle.clear_cells();
    return puzzle;
}

inline std::vector<Puzzle> make_puzzles(int count, unsigned seed = 2024) {
    std::mt19937 random(seed);
    std::vector<Puzzle> puzzles;
    for (int i = 0; i < count; ++i) {
        puzzles.push_back(make_puzzle(i, random));
    }
    return puzzles;
}

// Writes the puzzles as ordinary_001.non ... into the folder, creating it.
inline void write_folder(const std::filesystem::path& folder, int count, unsigned seed = 2024) {
    std::filesystem::create_directories(folder);
    int index = 0;
    for (const Puzzle& puzzle : make_puzzles(count, seed)) {
        char name[32];
        std::snprintf(name, sizeof name, "ordinary_%03d.non", ++index);
        std::ofstream out(folder / name, std::ios::binary);
        write_puzzle(out, puzzle, PuzzleFormat::NON);
    }
}

} // namespace ordinary_puzzles

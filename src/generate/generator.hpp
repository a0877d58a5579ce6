// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "generate/difficulty.hpp"
#include "model/puzzle.hpp"

#include <atomic>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

struct GeneratorOptions {
    static constexpr int min_side = 5;
    static constexpr int max_side = 100;
    static constexpr int min_colors = 1;
    static constexpr int max_colors = 4;

    int width = 20;
    int height = 20;
    int colors = 1; // besides the background
    Difficulty difficulty = Difficulty::medium;
    std::uint64_t seed = 1;
};

// generate_puzzle was cancelled.
class GenerationCancelled : public std::runtime_error {
public:
    GenerationCancelled() : std::runtime_error("generate_puzzle: cancelled") {}
};

// The share of the work done, from 0 to 1, reported now and then; it may run on a worker
// thread.
using GenerationProgress = std::function<void(double share)>;

// A puzzle of the size, colours and difficulty asked for, with exactly one solution: a
// picture (a smooth blob, a symmetric figure or an outline) made unique by changing as few
// cells as the search for one needs. The same options give the same puzzle on every machine;
// its title names the seed, the size and the difficulty ("Medium 20x20, seed 7"), "by" is
// "Tavlo", "collection" "Generated" and "id" "medium-20x20-7" (with the colours, when more
// than one). The cells of the puzzle are unknown; `solution`, when given, receives the
// picture. Throws std::invalid_argument for options out of range ("generate_puzzle: ..."),
// GenerationCancelled soon after cancel becomes true, and std::runtime_error when no puzzle
// of that difficulty turns up: hard puzzles need about 10 cells a side, and expert ones are
// rare below about 20x20 (a fifth to a quarter of the seeds at 20x20 find none, and more in
// colour; another seed may). Easy and medium take milliseconds, hard a little more; expert
// takes about a second at 20x20 and up to a minute at 50x50.
Puzzle generate_puzzle(const GeneratorOptions& options, const std::atomic<bool>& cancel,
                       const GenerationProgress& progress = {}, PuzzleGrid* solution = nullptr);
Puzzle generate_puzzle(const GeneratorOptions& options);

// The title generate_puzzle gives.
std::string generated_title(const GeneratorOptions& options);

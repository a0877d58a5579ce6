// SPDX-License-Identifier: GPL-3.0-or-later
// Writes large single-colour puzzles that line logic alone solves, for timing the line
// deduction on its own:  make_line_logic_puzzles DIR [SIDE...]  (default sides 200 and 512)
// and then  tavlo-analyze DIR/line_logic_512x512.non.
//
// A picture starts as dense noise; line logic is run on its clues, and wherever it leaves
// cells open the picture is filled in there, until line logic decides every cell.
#include "formats/puzzle_format.hpp"
#include "model/puzzle.hpp"
#include "solver/propagator.hpp"
#include "solver/solver_problem.hpp"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int percent_filled = 50;
constexpr int most_rounds = 200;

Puzzle puzzle_of(const std::vector<uint8_t>& picture, int side) {
    Puzzle puzzle;
    puzzle.resize(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (picture[static_cast<std::size_t>(y) * side + x]) {
                puzzle.set_filled(x, y, Color{0, 0, 0});
            }
        }
    }
    puzzle.update_lines(true);
    puzzle.clear_cells();
    return puzzle;
}

// The cells line logic leaves open on the picture's clues; empty when it solves them.
std::vector<int> open_cells(const Puzzle& puzzle) {
    const SolverProblem problem(puzzle);
    Propagator propagator(problem);
    if (propagator.propagate() != Propagator::Outcome::FIXED_POINT) {
        throw std::runtime_error("line logic contradicts the picture's own clues");
    }
    std::vector<int> open;
    for (int cell = 0; cell < problem.cell_count(); ++cell) {
        if (!is_decided(propagator.cell(cell))) {
            open.push_back(cell);
        }
    }
    return open;
}

Puzzle line_logic_puzzle(int side, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> picture(static_cast<std::size_t>(side) * side);
    for (uint8_t& cell : picture) {
        cell = static_cast<int>(random() % 100) < percent_filled ? 1 : 0;
    }
    for (int round = 0; round < most_rounds; ++round) {
        Puzzle puzzle = puzzle_of(picture, side);
        const std::vector<int> open = open_cells(puzzle);
        if (open.empty()) {
            puzzle.properties["title"] = "Line logic " + std::to_string(side);
            return puzzle;
        }
        // Filling one open blank cell in a few joins runs and removes the choice around it.
        std::size_t seen = 0;
        for (int cell : open) {
            if (picture[cell] == 0 && seen++ % 4 == 0) {
                picture[cell] = 1;
            }
        }
    }
    throw std::runtime_error("no line-logic picture found");
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_line_logic_puzzles DIR [SIDE...]\n");
        return 2;
    }
    try {
        std::vector<int> sides;
        for (int i = 2; i < argc; ++i) {
            sides.push_back(std::stoi(argv[i]));
        }
        if (sides.empty()) {
            sides = {200, 512};
        }
        const std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);
        for (int side : sides) {
            const Puzzle puzzle = line_logic_puzzle(side, static_cast<unsigned>(side));
            const std::string name =
                "line_logic_" + std::to_string(side) + "x" + std::to_string(side) + ".non";
            std::ofstream out(folder / name, std::ios::binary);
            write_puzzle(out, puzzle, PuzzleFormat::NON);
            std::printf("%s\n", (folder / name).string().c_str());
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_line_logic_puzzles: %s\n", error.what());
        return 1;
    }
    return 0;
}

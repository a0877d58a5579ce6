// SPDX-License-Identifier: GPL-3.0-or-later
// The generator on random seeds and small sizes: every puzzle it makes has one solution,
// which is its picture, and the grade asked for.
#include "fuzz_checks.hpp"
#include "generate/generator.hpp"
#include "generate/grader.hpp"
#include "solver/solver.hpp"

#include <cstdint>
#include <string>

namespace {

void expect(bool condition, const std::string& message) {
    if (!condition) {
        throw FuzzFailure(message);
    }
}

unsigned char byte_at(std::string_view input, std::size_t index) {
    return index < input.size() ? static_cast<unsigned char>(input[index]) : 0;
}

// Far more than a puzzle of these sizes needs.
constexpr int step_limit = 20000;

} // namespace

// Bytes: width, height, colours, difficulty, then up to eight bytes of seed. Sides stay
// between 5 and 7 and the grades easy and medium, so that the gate's runs stay quick: hard
// puzzles need grids of 10 cells a side and expert ones of about 20, which the test suite
// covers, as it covers making a puzzle twice.
void check_generate(std::string_view input) {
    GeneratorOptions options;
    options.width = 5 + byte_at(input, 0) % 3;
    options.height = 5 + byte_at(input, 1) % 3;
    options.colors = 1 + byte_at(input, 2) % 4;
    options.difficulty = byte_at(input, 3) % 2 == 0 ? Difficulty::easy : Difficulty::medium;
    options.seed = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        options.seed |= static_cast<std::uint64_t>(byte_at(input, 4 + i)) << (8 * i);
    }
    const std::string name = generated_title(options);

    const std::atomic<bool> never{false};
    PuzzleGrid picture;
    Puzzle puzzle;
    try {
        puzzle = generate_puzzle(options, never, {}, &picture);
    } catch (const std::runtime_error& error) {
        throw FuzzFailure(name + ": " + error.what());
    }
    expect(puzzle.width() == options.width && puzzle.height() == options.height,
           name + ": wrong size");
    expect(puzzle.property("title") == name, name + ": the title does not name the seed");

    Puzzle solving = puzzle;
    Solver solver(solving, 2);
    int steps = 0;
    while (!solver.step() && ++steps < step_limit) {
    }
    expect(solver.finished(), name + ": the solver did not finish");
    expect(solver.solution_count() == 1,
           name + ": " + std::to_string(solver.solution_count()) + " solutions");
    Puzzle solved = puzzle;
    solved.restore(solver.solutions().front());
    expect(solved.grid == picture, name + ": the solution is not the picture returned");

    const std::optional<Difficulty> graded = grade_puzzle(puzzle);
    expect(graded == options.difficulty,
           name + ": graded " + (graded ? difficulty_name(*graded) : "none"));
}

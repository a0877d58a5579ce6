// SPDX-License-Identifier: GPL-3.0-or-later
// Times the puzzle generator on one core and reports what it makes: for each size and
// difficulty, the mean and longest time per puzzle, the share of filled cells, the share of
// filled cells standing alone, and the grade the grader gives every puzzle.
//   generator_bench [--count N] [--colors C] [--large N]
// N puzzles (default 100) per difficulty at 20x20 and 25x25, and --large of them (default
// 10) at 50x50; a small N tries the benchmark quickly.
#include "generate/generator.hpp"
#include "generate/grader.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

// Cells outside the grid count as not filled, so the neighbours of an edge cell can be asked for
// directly. The bounds are tested first because && stops there, before at() gets a bad position.
bool filled_at(const PuzzleGrid& grid, int x, int y) {
    return x >= 0 && y >= 0 && x < static_cast<int>(grid.width()) &&
           y < static_cast<int>(grid.height()) && grid.at(x, y).is_filled();
}

// Prints one row of the table from seeds 1 to count, so a repeated run asks for the same puzzles.
void run_row(int side, Difficulty difficulty, int colors, int count) {
    double total = 0;
    double longest = 0;
    long filled = 0;
    long isolated = 0;
    long cells = 0;
    // The extremes start at the opposite ends of the percentage range, so the first puzzle made
    // replaces both.
    int lowest_fill = 100;
    int highest_fill = 0;
    int failed = 0;
    std::map<std::string, int> grades;
    for (int seed = 1; seed <= count; ++seed) {
        const GeneratorOptions options{side, side, colors, difficulty,
                                       static_cast<std::uint64_t>(seed)};
        const std::atomic<bool> never{false};
        PuzzleGrid solution;
        const auto start = std::chrono::steady_clock::now();
        Puzzle puzzle;
        try {
            puzzle = generate_puzzle(options, never, {}, &solution);
        } catch (const std::runtime_error&) {
            // A failed seed skips all the sums below, so the mean time and the fill shares cover
            // only the puzzles that were made.
            ++failed;
            continue;
        }
        // The clock is read before the cells are counted and the puzzle is graded, which keeps
        // that work out of the time.
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        total += seconds;
        longest = std::max(longest, seconds);
        int puzzle_filled = 0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                if (filled_at(solution, x, y)) {
                    ++puzzle_filled;
                    // Adds 1 when none of the four side neighbours is filled; a cell touching
                    // others only at its corners still counts as isolated.
                    isolated += !filled_at(solution, x - 1, y) && !filled_at(solution, x + 1, y) &&
                                !filled_at(solution, x, y - 1) && !filled_at(solution, x, y + 1);
                }
            }
        }
        filled += puzzle_filled;
        cells += side * side;
        // Integer division drops the fraction: 231 filled cells of 400 give 57, not 57.75.
        lowest_fill = std::min(lowest_fill, puzzle_filled * 100 / (side * side));
        highest_fill = std::max(highest_fill, puzzle_filled * 100 / (side * side));
        const std::optional<Difficulty> grade = grade_puzzle(puzzle);
        ++grades[grade ? difficulty_name(*grade) : "none"];
    }
    const int made = count - failed;
    std::string distribution;
    for (const auto& [name, number] : grades) {
        distribution += " " + name + "=" + std::to_string(number);
    }
    // When every seed failed, the guards print zeros instead of dividing by zero or showing the
    // starting 100 as the lowest fill.
    std::printf(
        "%2dx%-2d %-6s colours=%d  made %3d/%-3d  mean %7.3f s  max %7.3f s  fill %4.1f %% "
        "(%d-%d)  isolated %4.2f %%  grades:%s\n",
        side, side, difficulty_name(difficulty), colors, made, count, made > 0 ? total / made : 0.0,
        longest, cells > 0 ? 100.0 * static_cast<double>(filled) / static_cast<double>(cells) : 0.0,
        made > 0 ? lowest_fill : 0, highest_fill,
        filled > 0 ? 100.0 * static_cast<double>(isolated) / static_cast<double>(filled) : 0.0,
        distribution.c_str());
    std::fflush(stdout);
}

// Moves i onto the value, so the loop in main does not take the number for an option. Text without
// a leading number reads as 0 and ends the program with status 2.
int number_after(int& i, int argc, char** argv) {
    if (i + 1 >= argc || std::atoi(argv[i + 1]) <= 0) {
        std::fprintf(stderr, "generator_bench: %s needs a positive number\n", argv[i]);
        std::exit(2);
    }
    return std::atoi(argv[++i]);
}

} // namespace

int main(int argc, char** argv) {
    int count = 100;
    int large = 10;
    int colors = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--count") {
            count = number_after(i, argc, argv);
        } else if (arg == "--large") {
            large = number_after(i, argc, argv);
        } else if (arg == "--colors") {
            // Larger values are lowered to 4 without a message, so 9 runs with 4.
            colors = std::min(4, number_after(i, argc, argv));
        } else {
            std::fprintf(stderr, "usage: generator_bench [--count N] [--colors C] [--large N]\n");
            return 2;
        }
    }
    // Printed for the reader to compare with; the measured times do not change the exit status.
    std::printf("Targets: 20x20 easy or medium <= 0.5 s, 25x25 hard <= 2 s, 50x50 medium <= 5 s\n");
    for (int side : {20, 25}) {
        for (Difficulty difficulty : all_difficulties) {
            run_row(side, difficulty, colors, count);
        }
    }
    for (Difficulty difficulty : all_difficulties) {
        run_row(50, difficulty, colors, large);
    }
    return 0;
}

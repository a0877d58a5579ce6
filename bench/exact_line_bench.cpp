// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the exact line deduction on random lines: 100 cells with 20 clues and a fifth of
// the cells known, in one and in three colours, and its growth as length x clues up to 1600
// cells.

#include "solver/exact_line_solver.hpp"

#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

struct TestLine {
    std::vector<LineClue> clues;
    std::vector<ColorSet> cells;
};

// A random picture with exactly clue_count runs, its clues, and known_percent of its cells
// revealed; the other cells may take any of the line's colours or be blank.
TestLine random_line(std::mt19937& random, int length, int clue_count, int colors,
                     int known_percent) {
    TestLine line;
    std::vector<int> run_colors(static_cast<std::size_t>(clue_count));
    int needed = 0;
    for (int k = 0; k < clue_count; ++k) {
        run_colors[k] = 1 + static_cast<int>(random() % colors);
        needed += 1 + (k > 0 && run_colors[k] == run_colors[k - 1] ? 1 : 0);
    }
    std::vector<int> lengths(static_cast<std::size_t>(clue_count), 1);
    std::vector<int> gaps(static_cast<std::size_t>(clue_count) + 1, 0);
    for (int k = 1; k < clue_count; ++k) {
        gaps[k] = run_colors[k] == run_colors[k - 1] ? 1 : 0;
    }
    // The spare cells go half to the runs, half to the gaps, at random.
    for (int spare = length - needed; spare > 0; --spare) {
        if (random() % 2 == 0) {
            ++lengths[random() % clue_count];
        } else {
            ++gaps[random() % (clue_count + 1)];
        }
    }
    std::vector<ColorSet> picture;
    for (int k = 0; k < clue_count; ++k) {
        picture.insert(picture.end(), static_cast<std::size_t>(gaps[k]), blank_value);
        picture.insert(picture.end(), static_cast<std::size_t>(lengths[k]),
                       color_value(run_colors[k]));
        line.clues.push_back(LineClue{lengths[k], run_colors[k]});
    }
    picture.insert(picture.end(), static_cast<std::size_t>(gaps[clue_count]), blank_value);
    const ColorSet anything = color_value(colors + 1) - 1;
    for (ColorSet value : picture) {
        line.cells.push_back(static_cast<int>(random() % 100) < known_percent ? value : anything);
    }
    return line;
}

std::vector<TestLine> random_lines(int length, int clue_count, int colors, int known_percent) {
    std::mt19937 random(12345);
    std::vector<TestLine> lines;
    for (int i = 0; i < 64; ++i) {
        lines.push_back(random_line(random, length, clue_count, colors, known_percent));
    }
    return lines;
}

void solve_lines(benchmark::State& state, const std::vector<TestLine>& lines) {
    ExactLineSolver solver;
    std::vector<ColorSet> cells;
    std::size_t next = 0;
    for (auto _ : state) {
        const TestLine& line = lines[next++ % lines.size()];
        cells = line.cells;
        benchmark::DoNotOptimize(solver.solve(line.clues, cells));
        benchmark::ClobberMemory();
    }
}

void BM_ExactLine100Cells20Clues(benchmark::State& state) {
    solve_lines(state, random_lines(100, 20, static_cast<int>(state.range(0)), 20));
}
BENCHMARK(BM_ExactLine100Cells20Clues)
    ->ArgName("colours")
    ->Arg(1)
    ->Arg(3)
    ->Unit(benchmark::kMicrosecond);

// n cells with n / 5 clues, a fifth known: the time should grow as n x n / 5.
void BM_ExactLineGrowth(benchmark::State& state) {
    const int length = static_cast<int>(state.range(0));
    solve_lines(state, random_lines(length, length / 5, 1, 20));
    state.SetComplexityN(static_cast<int64_t>(length) * (length / 5));
}
BENCHMARK(BM_ExactLineGrowth)
    ->RangeMultiplier(2)
    ->Range(100, 1600)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

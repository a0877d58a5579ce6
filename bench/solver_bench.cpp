// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the line deductions and of the whole search, and the search's peak heap use.
#include "model/puzzle.hpp"
#include "solver/line_solver.hpp"
#include "solver/solver.hpp"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

// Heap accounting for the memory figure: every allocation of this program passes through here.
namespace {
std::atomic<std::size_t> heap_in_use{0};
std::atomic<std::size_t> heap_peak{0};
} // namespace

// GCC sees the malloc behind the replaced operator new and the free behind the replaced
// delete and warns about the pairing, which is deliberate here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#pragma GCC diagnostic ignored "-Warray-bounds"
void* operator new(std::size_t size) {
    void* block = std::malloc(size + sizeof(std::max_align_t));
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    *static_cast<std::size_t*>(block) = size;
    const std::size_t now = heap_in_use += size;
    std::size_t peak = heap_peak.load();
    while (now > peak && !heap_peak.compare_exchange_weak(peak, now)) {
    }
    return static_cast<char*>(block) + sizeof(std::max_align_t);
}

void operator delete(void* pointer) noexcept {
    if (pointer == nullptr) {
        return;
    }
    void* block = static_cast<char*>(pointer) - sizeof(std::max_align_t);
    heap_in_use -= *static_cast<std::size_t*>(block);
    std::free(block);
}

void operator delete(void* pointer, std::size_t) noexcept {
    operator delete(pointer);
}
#pragma GCC diagnostic pop

namespace {

// A blobby random picture (random cells smoothed by majority), like a drawn puzzle.
PuzzleGrid blob_picture(int width, int height, unsigned seed, int percent_filled, int passes) {
    std::mt19937 random(seed);
    PuzzleGrid grid(width, height);
    for (Cell& cell : grid.edit_cells()) {
        cell.state = static_cast<int>(random() % 100) < percent_filled ? CellState::FILLED
                                                                       : CellState::BLANK;
    }
    for (int pass = 0; pass < passes; ++pass) {
        PuzzleGrid next = grid;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                int filled = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx;
                        const int ny = y + dy;
                        if (nx >= 0 && ny >= 0 && nx < width && ny < height &&
                            grid.at(nx, ny).is_filled()) {
                            ++filled;
                        }
                    }
                }
                next.set(
                    x, y,
                    Cell{filled >= 5 ? CellState::FILLED : CellState::BLANK, next.at(x, y).color});
            }
        }
        grid = next;
    }
    return grid;
}

// The clues of a picture with every cell cleared, ready for the search.
Puzzle puzzle_of(const PuzzleGrid& picture) {
    Puzzle puzzle;
    puzzle.grid = picture;
    puzzle.mark_all_dirty();
    puzzle.update_lines(true);
    puzzle.clear_cells();
    return puzzle;
}

struct SearchOutcome {
    bool finished = false;
    int guesses = 0;
    int max_depth = 0;
    std::size_t solutions = 0;
};

SearchOutcome search(Puzzle puzzle, long step_limit) {
    Solver solver(puzzle);
    for (long steps = 0; steps < step_limit; ++steps) {
        if (solver.step()) {
            break;
        }
    }
    return {solver.finished(), solver.guess_count(), solver.max_depth(), solver.solution_count()};
}

// A generated picture, chosen for the kind of search its puzzle needs.
struct Recipe {
    int size;
    unsigned seed;
    int percent_filled;
    int passes;
};

Puzzle puzzle_of(const Recipe& recipe) {
    return puzzle_of(
        blob_picture(recipe.size, recipe.size, recipe.seed, recipe.percent_filled, recipe.passes));
}

// Unique solution, no guess.
const Recipe line_solvable_30{30, 2, 55, 2};
// Unique solution, 13 guesses, depth 11.
const Recipe guessing_50{50, 25, 50, 3};
// 120 solutions, about 8900 guesses: a stress case far beyond ordinary puzzles.
const Recipe many_solutions_50{50, 3, 50, 1};
// 32 solutions, about 700 guesses, depth 30.
const Recipe guessing_100{100, 2, 55, 4};
// A hard picture: the search goes hundreds of guesses deep and runs for minutes.
const Recipe deep_100{100, 5, 50, 3};

// A 100-cell line with exactly 20 clues: runs of 1 to 4 cells with gaps of 1 to 2.
Puzzle line_puzzle(bool some_cells_known) {
    std::mt19937 random(7);
    std::vector<Cell> picture;
    for (int run = 0; run < 20; ++run) {
        picture.insert(picture.end(), 1 + random() % 4, Cell{CellState::FILLED, colors::black});
        picture.insert(picture.end(), 1 + random() % 2, Cell{CellState::BLANK, colors::black});
    }
    picture.resize(100, Cell{CellState::BLANK, colors::black});
    Puzzle puzzle;
    puzzle.grid = PuzzleGrid(100, picture);
    puzzle.mark_all_dirty();
    puzzle.update_lines(true);
    for (Cell& cell : puzzle.grid.edit_cells()) {
        if (!some_cells_known || random() % 10 >= 2) {
            cell = Cell{};
        }
    }
    return puzzle;
}

void BM_SolveSimple(benchmark::State& state) {
    Puzzle puzzle = line_puzzle(state.range(0) != 0);
    const LineSolver solver(PuzzleLine{&puzzle, 0, LineOrientation::ROW});
    LineResult result;
    for (auto _ : state) {
        benchmark::DoNotOptimize(solver.solve_simple(result));
    }
    state.counters["clues"] = static_cast<double>(puzzle.row_clues[0].size());
}
BENCHMARK(BM_SolveSimple)->ArgName("known")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SolveComplete(benchmark::State& state) {
    Puzzle puzzle = line_puzzle(state.range(0) != 0);
    const LineSolver solver(PuzzleLine{&puzzle, 0, LineOrientation::ROW});
    LineResult result;
    for (auto _ : state) {
        benchmark::DoNotOptimize(solver.solve_complete(result));
    }
    state.counters["clues"] = static_cast<double>(puzzle.row_clues[0].size());
}
BENCHMARK(BM_SolveComplete)->ArgName("known")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Growth of the complete deduction in length x clues: n cells with n / 5 single-cell clues.
void BM_SolveCompleteGrowth(benchmark::State& state) {
    const int length = static_cast<int>(state.range(0));
    Puzzle puzzle;
    puzzle.grid = PuzzleGrid(length, 1);
    puzzle.row_clues = {ClueList(length / 5, Clue{1, colors::black})};
    puzzle.column_clues.resize(length);
    const LineSolver solver(PuzzleLine{&puzzle, 0, LineOrientation::ROW});
    LineResult result;
    for (auto _ : state) {
        benchmark::DoNotOptimize(solver.solve_complete(result));
    }
    state.SetComplexityN(static_cast<int64_t>(length) * (length / 5));
}
BENCHMARK(BM_SolveCompleteGrowth)
    ->RangeMultiplier(2)
    ->Range(100, 1600)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

void BM_Search(benchmark::State& state, Recipe recipe) {
    const Puzzle puzzle = puzzle_of(recipe);
    SearchOutcome outcome;
    for (auto _ : state) {
        outcome = search(puzzle, 100000000);
    }
    state.counters["guesses"] = outcome.guesses;
    state.counters["depth"] = outcome.max_depth;
    state.counters["solutions"] = static_cast<double>(outcome.solutions);
}
BENCHMARK_CAPTURE(BM_Search, line_solvable_30x30, line_solvable_30)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, guessing_50x50, guessing_50)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, many_solutions_50x50, many_solutions_50)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Peak heap in use during a search on a 100 x 100 puzzle (the solver's stack of saved
// positions, its solutions and the line scratch space); the step limit bounds the deep case.
void BM_SearchMemory(benchmark::State& state, Recipe recipe, long step_limit) {
    const Puzzle puzzle = puzzle_of(recipe);
    SearchOutcome outcome;
    std::size_t peak = 0;
    for (auto _ : state) {
        const std::size_t before = heap_in_use.load();
        heap_peak = before;
        outcome = search(puzzle, step_limit);
        peak = heap_peak.load() - before;
    }
    state.counters["finished"] = outcome.finished;
    state.counters["guesses"] = outcome.guesses;
    state.counters["depth"] = outcome.max_depth;
    state.counters["solutions"] = static_cast<double>(outcome.solutions);
    state.counters["peak_MB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
}
BENCHMARK_CAPTURE(BM_SearchMemory, guessing_100x100, guessing_100, 100000000L)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_SearchMemory, deep_100x100_30000_steps, deep_100, 30000L)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();

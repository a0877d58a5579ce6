// Speed of the line deductions and of the whole search, and the search's peak heap use.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "model/puzzle.hpp"
#include "solver/line_solver.hpp"
#include "solver/solver.hpp"

// Heap accounting for the memory figure: every allocation of this program passes through here.
namespace {
std::atomic<std::size_t> heap_in_use{0};
std::atomic<std::size_t> heap_peak{0};
} // namespace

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

void operator delete(void* pointer, std::size_t) noexcept { operator delete(pointer); }

namespace {

// A blobby random picture (random cells smoothed by majority), like a drawn puzzle.
PuzzleGrid blob_picture(int width, int height, unsigned seed, int percent_filled, int passes) {
    std::mt19937 random(seed);
    PuzzleGrid grid(width, height);
    for (Cell& cell : grid.cells) {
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
                next.at(x, y).state = filled >= 5 ? CellState::FILLED : CellState::BLANK;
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
    std::size_t solutions = 0;
};

SearchOutcome search(Puzzle puzzle, long step_limit) {
    Solver solver(puzzle);
    for (long steps = 0; steps < step_limit; ++steps) {
        if (solver.step()) {
            break;
        }
    }
    return {solver.finished(), solver.guess_count(), solver.solution_count()};
}

// The first seed whose picture gives a puzzle with the wanted kind of search.
Puzzle find_puzzle(int width, int height, bool needs_guessing, int percent, int passes) {
    for (unsigned seed = 1;; ++seed) {
        Puzzle puzzle = puzzle_of(blob_picture(width, height, seed, percent, passes));
        const SearchOutcome outcome = search(puzzle, 200000);
        if (outcome.finished && outcome.solutions >= 1 &&
            (needs_guessing ? outcome.guesses > 0 : outcome.guesses == 0)) {
            return puzzle;
        }
    }
}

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
    puzzle.grid = PuzzleGrid(100, 1);
    puzzle.grid.cells = picture;
    puzzle.mark_all_dirty();
    puzzle.update_lines(true);
    for (Cell& cell : puzzle.grid.cells) {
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
    puzzle.row_clues = {ClueList(length / 5, Clue{1, colors::black, ClueState::PLAIN})};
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

void run_search(benchmark::State& state, const Puzzle& cleared) {
    SearchOutcome outcome;
    for (auto _ : state) {
        outcome = search(cleared, 10000000);
    }
    state.counters["guesses"] = outcome.guesses;
    state.counters["solutions"] = static_cast<double>(outcome.solutions);
}

void BM_Search30x30LineSolvable(benchmark::State& state) {
    static const Puzzle puzzle = find_puzzle(30, 30, false, 55, 2);
    run_search(state, puzzle);
}
BENCHMARK(BM_Search30x30LineSolvable)->Unit(benchmark::kMillisecond);

void BM_Search50x50Guessing(benchmark::State& state) {
    static const Puzzle puzzle = find_puzzle(50, 50, true, 50, 1);
    run_search(state, puzzle);
}
BENCHMARK(BM_Search50x50Guessing)->Unit(benchmark::kMillisecond);

// Peak heap in use during a whole search on a 100 x 100 puzzle that needs guessing, the
// puzzle itself included.
void BM_Search100x100Memory(benchmark::State& state) {
    static const Puzzle puzzle = find_puzzle(100, 100, true, 50, 1);
    SearchOutcome outcome;
    std::size_t peak = 0;
    for (auto _ : state) {
        const std::size_t before = heap_in_use.load();
        heap_peak = before;
        outcome = search(puzzle, 10000000);
        peak = heap_peak.load() - before;
    }
    state.counters["guesses"] = outcome.guesses;
    state.counters["solutions"] = static_cast<double>(outcome.solutions);
    state.counters["peak_MB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
}
BENCHMARK(BM_Search100x100Memory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();

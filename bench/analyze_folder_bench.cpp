// SPDX-License-Identifier: GPL-3.0-or-later
// What tavlo-analyze does for a folder of 100 ordinary puzzles (25 x 25 and smaller): read
// every file and run the search to its end. Goal: under 2 s for the folder.
#include "formats/puzzle_file.hpp"
#include "ordinary_puzzles.hpp"
#include "solver/solver.hpp"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

// The generated folder, removed again when the program ends.
struct PuzzleFolder {
    std::filesystem::path path = std::filesystem::temp_directory_path() / "tavlo_ordinary_puzzles";
    PuzzleFolder() {
        std::filesystem::remove_all(path);
        ordinary_puzzles::write_folder(path, 100);
    }
    ~PuzzleFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

std::filesystem::path puzzle_folder() {
    static const PuzzleFolder folder;
    return folder.path;
}

void BM_AnalyzeFolder(benchmark::State& state) {
    const auto folder = puzzle_folder();
    std::size_t solutions = 0;
    int guesses = 0;
    int files = 0;
    for (auto _ : state) {
        solutions = 0;
        guesses = 0;
        files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            Puzzle puzzle = load_puzzle_file(entry.path().string());
            puzzle.clear_cells();
            Solver solver(puzzle);
            while (!solver.step()) {
            }
            solutions += solver.solution_count();
            guesses += solver.guess_count();
            ++files;
        }
    }
    state.counters["files"] = files;
    state.counters["solutions"] = static_cast<double>(solutions);
    state.counters["guesses"] = guesses;
}
BENCHMARK(BM_AnalyzeFolder)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();

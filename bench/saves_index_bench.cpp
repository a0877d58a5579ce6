// SPDX-License-Identifier: GPL-3.0-or-later
// What the file browser costs the save manager in a folder of 10,000 puzzles that share
// the title "Same", so that all their records compete for the same names: loading the record
// of every listed puzzle, once from a fresh start (the index of the saves folder is built on
// the first lookup) and once more with the index in place. Goal: a lookup never rescans the
// numbered names, so listing stays well inside one frame per entry.
#include "paths/paths.hpp"
#include "save/save_manager.hpp"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int puzzle_count = 10000;

// The saves folder, made once and removed when the program ends.
struct SameTitleSaves {
    SameTitleSaves() {
        root = fs::temp_directory_path() / "tavlo_saves_index_bench";
        fs::remove_all(root);
        paths.user_dir = root.string();
        paths.data_dir = root.string();
        const SaveManager saves(&paths);
        for (int i = 0; i < puzzle_count; ++i) {
            PuzzleProgress record(file_of(i));
            record.store(PuzzleGrid(2, 2), 1000, false);
            saves.save_progress(record, record.file, "", "Same");
        }
    }
    ~SameTitleSaves() { fs::remove_all(root); }
    static std::string file_of(int i) { return "/puzzles/same/" + std::to_string(i) + ".non"; }

    fs::path root;
    Paths paths;
};

const SameTitleSaves& saves_folder() {
    static const SameTitleSaves folder;
    return folder;
}

void BM_ListFolderFromAFreshStart(benchmark::State& state) {
    const SameTitleSaves& folder = saves_folder();
    for (auto _ : state) {
        const SaveManager saves(&folder.paths);
        for (int i = 0; i < puzzle_count; ++i) {
            PuzzleProgress record;
            saves.load_progress(record, SameTitleSaves::file_of(i), "", "Same");
            benchmark::DoNotOptimize(record.time);
        }
    }
    state.counters["lookups"] = puzzle_count;
}
BENCHMARK(BM_ListFolderFromAFreshStart)->Unit(benchmark::kMillisecond);

void BM_LookUpTheLastPuzzle(benchmark::State& state) {
    const SameTitleSaves& folder = saves_folder();
    const SaveManager saves(&folder.paths);
    PuzzleProgress record;
    saves.load_progress(record, SameTitleSaves::file_of(0), "", "Same");
    for (auto _ : state) {
        saves.load_progress(record, SameTitleSaves::file_of(puzzle_count - 1), "", "Same");
        benchmark::DoNotOptimize(record.time);
    }
}
BENCHMARK(BM_LookUpTheLastPuzzle)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

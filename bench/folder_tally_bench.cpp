// SPDX-License-Identifier: GPL-3.0-or-later
// What the browser's "N of M solved" and the victory screen's "Next puzzle" cost with many
// records: 10,000 progress records (every other one completed) and a folder of 1,000 puzzle
// files, 999 of them solved. Measured: building the index of solved puzzles from a fresh
// start, looking again when nothing changed, counting the folder, and finding its one
// unsolved puzzle. Goal: counting a folder and a look at an unchanged index stay far below a
// frame, so that a folder's count can be made while the browser lists it.
#include "paths/paths.hpp"
#include "save/save_manager.hpp"
#include "save/solved_puzzles.hpp"
#include "ui/folder_listing.hpp"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int record_count = 10000;
constexpr int folder_size = 1000;

struct ManyRecords {
    ManyRecords() {
        root = fs::temp_directory_path() / "tavlo_folder_tally_bench";
        fs::remove_all(root);
        paths.user_dir = (root / "user").string();
        paths.data_dir = root.string();
        fs::create_directories(root / "folder");
        const SaveManager saves(&paths);
        for (int i = 0; i < record_count; ++i) {
            PuzzleProgress record(other_file(i));
            record.store(PuzzleGrid(2, 2), 1000, i % 2 == 0);
            saves.save_progress(record, record.file, "Other", std::to_string(i));
        }
        for (int i = 0; i < folder_size; ++i) {
            const std::string file = folder_file(i);
            std::ofstream(file) << "width 1\nheight 1\nrows\n1\ncolumns\n1\n";
            if (i != folder_size - 1) {
                PuzzleProgress record(file);
                record.store(PuzzleGrid(1, 1), 1000, true);
                saves.save_progress(record, file, "Default", std::to_string(i));
            }
        }
        // Long unchanged, as the saves of earlier days are.
        const auto long_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
        for (const char* collection : {"other", "default"}) {
            fs::last_write_time(fs::path(paths.saves_dir()) / collection, long_ago);
        }
        fs::last_write_time(paths.saves_dir(), long_ago);
    }
    ~ManyRecords() { fs::remove_all(root); }
    static std::string other_file(int i) { return "/elsewhere/" + std::to_string(i) + ".non"; }
    std::string folder_file(int i) const {
        return (root / "folder" / (std::to_string(10000 + i) + ".non")).string();
    }

    fs::path root;
    Paths paths;
};

const ManyRecords& records() {
    static const ManyRecords made;
    return made;
}

void BM_SolvedIndexFromAFreshStart(benchmark::State& state) {
    const ManyRecords& made = records();
    for (auto _ : state) {
        SolvedPuzzles solved(made.paths.saves_dir());
        solved.refresh();
        benchmark::DoNotOptimize(solved.is_solved(made.folder_file(0)));
    }
    state.counters["records"] = record_count + folder_size - 1;
}
BENCHMARK(BM_SolvedIndexFromAFreshStart)->Unit(benchmark::kMillisecond);

void BM_SolvedIndexLookingAgain(benchmark::State& state) {
    const ManyRecords& made = records();
    SolvedPuzzles solved(made.paths.saves_dir());
    solved.refresh();
    for (auto _ : state) {
        solved.refresh();
        benchmark::DoNotOptimize(solved.is_solved(made.folder_file(0)));
    }
}
BENCHMARK(BM_SolvedIndexLookingAgain)->Unit(benchmark::kMicrosecond);

void BM_CountAFolderOfAThousand(benchmark::State& state) {
    const ManyRecords& made = records();
    const SaveManager saves(&made.paths);
    const SolvedPuzzles& solved = saves.solved_puzzles();
    for (auto _ : state) {
        const FolderTally tally = tally_folder((made.root / "folder").string(), false, solved);
        benchmark::DoNotOptimize(tally.solved);
    }
}
BENCHMARK(BM_CountAFolderOfAThousand)->Unit(benchmark::kMillisecond);

void BM_NextUnsolvedInAFolderOfAThousand(benchmark::State& state) {
    const ManyRecords& made = records();
    const SaveManager saves(&made.paths);
    for (auto _ : state) {
        const std::string next =
            next_unsolved_puzzle(made.folder_file(0), FileSortOrder::NAME, false, saves);
        benchmark::DoNotOptimize(next.size());
    }
}
BENCHMARK(BM_NextUnsolvedInAFolderOfAThousand)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

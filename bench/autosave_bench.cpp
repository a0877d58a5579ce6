// SPDX-License-Identifier: GPL-3.0-or-later
// What one autosave costs the frame in which it happens: the player's progress record
// (read, merged and written whole, with the sync to the disk) and the editor's recovery file,
// for a small, a large and a very large puzzle. Goal: well under the 16 ms of a frame for
// the puzzles people play, since the write runs on the frame thread once a second at most.
#include "model/color_palette.hpp"
#include "paths/paths.hpp"
#include "save/recovery_file.hpp"
#include "save/save_manager.hpp"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Folder {
    Folder() {
        root = fs::temp_directory_path() / "tavlo_autosave_bench";
        fs::remove_all(root);
        fs::create_directories(root);
        paths.user_dir = root.string();
        paths.data_dir = root.string();
    }
    ~Folder() { fs::remove_all(root); }
    fs::path root;
    Paths paths;
};

Puzzle half_filled(int side) {
    Puzzle puzzle(default_palette());
    puzzle.resize(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = (y % 2); x < side; x += 2) {
            puzzle.set_filled(x, y, Color{0, 0, 0});
        }
    }
    puzzle.update_lines(true);
    return puzzle;
}

void BM_SaveProgress(benchmark::State& state) {
    const Folder folder;
    const SaveManager saves(&folder.paths);
    const int side = static_cast<int>(state.range(0));
    const Puzzle puzzle = half_filled(side);
    const std::string file = (folder.root / "puzzle.non").string();
    uint32_t time = 0;
    for (auto _ : state) {
        // As the puzzle screen saves: the stored record first, so that its best time survives.
        PuzzleProgress record(file);
        saves.load_progress(record, file, "", "Puzzle");
        record.store(puzzle.grid, time += 1000, false);
        saves.save_progress(record, file, "", "Puzzle");
    }
}
BENCHMARK(BM_SaveProgress)->Arg(20)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_WriteRecovery(benchmark::State& state) {
    const Folder folder;
    const int side = static_cast<int>(state.range(0));
    const Puzzle puzzle = half_filled(side);
    RecoveryFile recovery = RecoveryFile::create(folder.paths);
    for (auto _ : state) {
        recovery.write(puzzle, "/home/me/puzzle.non");
    }
}
BENCHMARK(BM_WriteRecovery)->Arg(20)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

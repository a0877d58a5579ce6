// SPDX-License-Identifier: GPL-3.0-or-later
// The writer and the checker of the kill -9 loop (bench/kill_loop.sh).
//   save_crash_loop write DIR   saves an editor puzzle, a progress record, the editor's
//                               recovery file and the settings into DIR over and over, each a
//                               little different, until it is killed
//   save_crash_loop check DIR   exits 0 when every file there reads back whole, 1 otherwise
//   save_crash_loop full DIR    saves each once with writes limited to a few bytes, as on a
//                               full disk, and checks that the old files are untouched
// Every save goes through the program's own code: save_puzzle_file, SaveManager, RecoveryFile
// and Settings.
#include "files/atomic_file.hpp"
#include "formats/puzzle_file.hpp"
#include "model/color_palette.hpp"
#include "paths/paths.hpp"
#include "save/puzzle_progress.hpp"
#include "save/recovery_file.hpp"
#include "save/save_manager.hpp"
#include "save/settings.hpp"

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/resource.h>

namespace fs = std::filesystem;

namespace {

const std::string puzzle_file_name = "puzzle.non";

Paths paths_in(const fs::path& dir) {
    Paths paths;
    paths.user_dir = dir.string();
    paths.data_dir = dir.string();
    return paths;
}

std::string puzzle_path_in(const fs::path& dir) {
    return (dir / puzzle_file_name).string();
}

std::string settings_path_in(const fs::path& dir) {
    return (dir / "config" / "settings").string();
}

// Settings whose size changes from one version to the next.
void set_settings_version(Settings& settings, uint32_t n) {
    settings.set_int("version", static_cast<int>(n));
    settings.set_string("folder", "/home/me/" + std::string(n % 50, 'f'));
}

// Version n: a diagonal of n % 20 + 5 cells, so that the files grow and shrink.
Puzzle puzzle_version(uint32_t n) {
    const int size = static_cast<int>(n % 20) + 5;
    Puzzle puzzle(default_palette());
    puzzle.resize(size, size);
    for (int i = 0; i < size; ++i) {
        puzzle.set_filled(i, i, Color{0, 0, 0});
    }
    puzzle.update_lines(true);
    puzzle.properties["title"] = "Version " + std::to_string(n);
    return puzzle;
}

PuzzleProgress progress_version(const std::string& file, uint32_t n) {
    PuzzleProgress record(file);
    PuzzleGrid grid(n % 20 + 5, n % 20 + 5);
    record.store(grid, 100 * n, false);
    return record;
}

int write_forever(const fs::path& dir) {
    const Paths paths = paths_in(dir);
    const SaveManager saves(&paths);
    const std::string file = puzzle_path_in(dir);
    Settings settings = Settings::load(settings_path_in(dir));
    // The recovery a killed writer left is taken over, as the next start of the game would.
    const std::vector<std::string> left = unclaimed_recoveries(paths);
    std::optional<RecoveryFile> recovery =
        left.empty() ? std::nullopt : RecoveryFile::claim(left.front());
    if (!recovery) {
        recovery = RecoveryFile::create(paths);
    }
    for (uint32_t n = 1;; ++n) {
        save_puzzle_file(file, puzzle_version(n));
        saves.save_progress(progress_version(file, n), file, "", "Crash");
        recovery->write(puzzle_version(n), file);
        set_settings_version(settings, n);
        if (!settings.save()) {
            std::cerr << "the settings could not be saved\n";
            return 1;
        }
    }
}

// Every file reads back whole; temporary files of a killed writer are allowed, and go with
// the next save.
bool check(const fs::path& dir) {
    const Paths paths = paths_in(dir);
    const SaveManager saves(&paths);
    const std::string file = puzzle_path_in(dir);
    bool sound = true;
    if (fs::exists(file)) {
        try {
            const Puzzle puzzle = load_puzzle_file(file);
            sound = puzzle.property("title").value_or("").rfind("Version ", 0) == 0;
        } catch (const std::exception& error) {
            std::cerr << file << ": " << error.what() << "\n";
            sound = false;
        }
    }
    PuzzleProgress record;
    if (saves.load_progress(record, file, "", "Crash")) {
        std::cerr << "the progress file is damaged\n";
        sound = false;
    }
    // The recovery's drawing and clues come from one version: the diagonal fills the grid.
    for (const std::string& path : unclaimed_recoveries(paths)) {
        const std::optional<RecoveredPuzzle> recovered = read_recovery(path);
        bool whole = recovered && recovered->origin == file &&
                     recovered->puzzle.property("title").value_or("").rfind("Version ", 0) == 0;
        for (int i = 0; whole && i < recovered->puzzle.width(); ++i) {
            whole = recovered->puzzle.grid.at(i, i).is_filled();
        }
        if (!whole) {
            std::cerr << path << ": the recovery file is damaged\n";
            sound = false;
        }
    }
    // A settings file cut short would lose its last line, or read as defaults.
    if (fs::exists(settings_path_in(dir))) {
        const Settings settings = Settings::load(settings_path_in(dir));
        const int version = settings.get_int("version", -1);
        const std::string folder = settings.get_string("folder");
        if (version < 0 || folder != "/home/me/" + std::string(version % 50, 'f')) {
            std::cerr << "the settings file is damaged\n";
            sound = false;
        }
    }
    return sound;
}

int check_full_disk(const fs::path& dir) {
    const Paths paths = paths_in(dir);
    const SaveManager saves(&paths);
    const std::string file = puzzle_path_in(dir);
    save_puzzle_file(file, puzzle_version(1));
    saves.save_progress(progress_version(file, 1), file, "", "Crash");
    const auto contents = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    Settings settings = Settings::load(settings_path_in(dir));
    set_settings_version(settings, 1);
    settings.save();
    RecoveryFile recovery = RecoveryFile::create(paths);
    recovery.write(puzzle_version(1), file);
    const std::string progress = saves.progress_path(file, "", "Crash");
    const std::string old_puzzle = contents(file);
    const std::string old_progress = contents(progress);
    const std::string old_settings = contents(settings_path_in(dir));
    const std::string old_recovery = contents(recovery.path());

    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit old_limit = limit;
    limit.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &limit);
    int failures = 0;
    try {
        save_puzzle_file(file, puzzle_version(19));
    } catch (const std::exception& error) {
        std::cout << "editor save on a full disk: refused (" << error.what() << ")\n";
        ++failures;
    }
    try {
        saves.save_progress(progress_version(file, 19), file, "", "Crash");
    } catch (const std::exception& error) {
        std::cout << "progress save on a full disk: refused (" << error.what() << ")\n";
        ++failures;
    }
    try {
        recovery.write(puzzle_version(19), file);
    } catch (const std::exception& error) {
        std::cout << "recovery write on a full disk: refused (" << error.what() << ")\n";
        ++failures;
    }
    set_settings_version(settings, 49);
    if (!settings.save()) {
        std::cout << "settings write on a full disk: refused\n";
        ++failures;
    }
    setrlimit(RLIMIT_FSIZE, &old_limit);
    const bool untouched = contents(file) == old_puzzle && contents(progress) == old_progress &&
                           contents(settings_path_in(dir)) == old_settings &&
                           contents(recovery.path()) == old_recovery;
    int leftovers = 0;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        leftovers += is_temporary_file_name(entry.path().filename().string()) ? 1 : 0;
    }
    std::cout << "old files " << (untouched ? "untouched" : "CHANGED") << ", " << leftovers
              << " temporary files left\n";
    return failures == 4 && untouched && leftovers == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: save_crash_loop write|check|full DIR\n";
        return 2;
    }
    const std::string mode = argv[1];
    const fs::path dir = argv[2];
    fs::create_directories(dir);
    try {
        if (mode == "write") {
            return write_forever(dir);
        }
        if (mode == "check") {
            return check(dir) ? 0 : 1;
        }
        if (mode == "full") {
            return check_full_disk(dir);
        }
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    std::cerr << "unknown mode " << mode << "\n";
    return 2;
}

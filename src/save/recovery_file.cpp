#include "save/recovery_file.hpp"

#include "files/atomic_file.hpp"
#include "formats/puzzle_file.hpp"
#include "formats/text_helpers.hpp"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

std::string recovery_dir(const Paths& paths) {
    return paths.user_dir + paths.separator + "recovery";
}

std::string puzzle_path(const Paths& paths) {
    return recovery_dir(paths) + paths.separator + "puzzle.non";
}

std::string origin_path(const Paths& paths) {
    return recovery_dir(paths) + paths.separator + "origin";
}

} // namespace

void write_recovery(const Paths& paths, const Puzzle& puzzle, const std::string& origin) {
    std::filesystem::create_directories(recovery_dir(paths));
    // The origin first: a puzzle without it would be offered back under no name at all.
    write_file_atomically(origin_path(paths), "file \"" + escape(origin) + "\"\n");
    save_puzzle_file(puzzle_path(paths), puzzle);
}

std::optional<RecoveredPuzzle> read_recovery(const Paths& paths) {
    if (paths.user_dir.empty()) {
        return std::nullopt;
    }
    RecoveredPuzzle recovered;
    try {
        recovered.puzzle = load_puzzle_file(puzzle_path(paths));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    std::ifstream in(origin_path(paths), std::ios::binary);
    std::string line;
    if (read_line(in, line)) {
        recovered.origin = parse_property_line(line).second;
    }
    return recovered;
}

void discard_recovery(const Paths& paths) {
    std::error_code ignored;
    std::filesystem::remove(puzzle_path(paths), ignored);
    std::filesystem::remove(origin_path(paths), ignored);
}

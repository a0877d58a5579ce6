/*
 * Keeps one unsaved editor puzzle as two files in a recovery folder: the puzzle itself, and a text
 * file with its origin and drawn cells. Writing replaces both, reading joins them again through
 * restore_into, and discarding removes them. Reading gives nothing if the origin file is absent or
 * either the puzzle or the cell block fails to load.
 */
#include "save/recovery_file.hpp"

#include "files/atomic_file.hpp"
#include "formats/grid_text.hpp"
#include "formats/puzzle_file.hpp"
#include "formats/text_helpers.hpp"
#include "save/puzzle_progress.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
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
    if (paths.user_dir.empty()) {
        throw std::runtime_error("write_recovery: there is no folder to save in");
    }
    std::filesystem::create_directories(recovery_dir(paths));
    // The puzzle file keeps the clues, colours and properties; the picture drawn in the
    // editor goes beside it, with where the puzzle came from. That one first: a puzzle
    // without it would come back without its picture.
    std::ostringstream cells;
    // The origin is escaped because it stands between quotes on a line of its own.
    cells << "file \"" << escape(origin) << "\"\ncells\n";
    write_grid_block(cells, puzzle.grid);
    write_file_atomically(origin_path(paths), cells.str());
    save_puzzle_file(puzzle_path(paths), puzzle);
}

std::optional<RecoveredPuzzle> read_recovery(const Paths& paths) {
    if (paths.user_dir.empty() || !std::filesystem::exists(origin_path(paths))) {
        return std::nullopt;
    }
    RecoveredPuzzle recovered;
    try {
        // Loaded before the other file is read, because the cells below are copied into this
        // puzzle and must match its size.
        recovered.puzzle = load_puzzle_file(puzzle_path(paths));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    std::ifstream in(origin_path(paths), std::ios::binary);
    std::string line;
    // read_grid_block takes its lines from the same stream, so this loop carries on after the
    // block. Lines with other keys are skipped.
    while (read_line(in, line)) {
        auto [key, value] = parse_property_line(line);
        if (key == "file") {
            recovered.origin = value;
        } else if (key == "cells") {
            PuzzleGrid cells;
            try {
                read_grid_block(in, cells);
            } catch (const std::exception&) {
                return std::nullopt;
            }
            restore_into(recovered.puzzle, cells);
        }
    }
    return recovered;
}

void discard_recovery(const Paths& paths) {
    std::error_code ignored;
    // The error_code overload reports failure without throwing, so a missing puzzle file does not
    // stop the origin file from being removed.
    std::filesystem::remove(puzzle_path(paths), ignored);
    std::filesystem::remove(origin_path(paths), ignored);
}

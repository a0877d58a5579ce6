// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/puzzle_file.hpp"

#include "files/atomic_file.hpp"
#include "files/file_error.hpp"
#include "files/regular_file.hpp"
#include "formats/format_errors.hpp"
#include "formats/puzzle_format.hpp"
#include "formats/xml_format.hpp"

#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace {

// Far more than the largest puzzle needs (1024 x 1024 with every clue and the picture), and
// far less than what reading a file costs in memory would allow.
constexpr std::size_t max_puzzle_file_size = std::size_t{64} << 20;

bool is_empty(const Puzzle& puzzle) {
    return puzzle.width() == 0 || puzzle.height() == 0;
}

// The path a save writes to: a link stays a link, and the file it points to is replaced.
std::string write_target_of(const std::string& path) {
    std::error_code no_link;
    if (!std::filesystem::is_symlink(path, no_link)) {
        return path;
    }
    const std::string target = std::filesystem::weakly_canonical(path, no_link).string();
    return no_link ? path : target;
}

// The text of the puzzle in the format of path. Saving over a set of puzzles keeps the
// others: the puzzle takes the place of the first one, the one the file opens as.
std::string file_text(const std::string& path, const std::string& target, const Puzzle& puzzle) {
    std::ostringstream text;
    const PuzzleFormat format = format_of(path);
    if (format == PuzzleFormat::XML) {
        ReadRefusal refusal{};
        const auto existing = read_regular_file(target, max_puzzle_file_size, &refusal);
        if (!existing && refusal != ReadRefusal::MISSING && refusal != ReadRefusal::NOT_A_FILE) {
            // Whether it holds other puzzles cannot be told.
            throw std::runtime_error(
                "save_puzzle_file: the file there could not be read to keep the other puzzles "
                "it may hold");
        }
        if (existing && xml_format::puzzle_count(*existing) > 1) {
            Puzzle written = puzzle;
            written.remove_unused_colors();
            xml_format::write_in_place_of_first(text, written, *existing);
            return text.str();
        }
    }
    write_puzzle(text, puzzle, format);
    return text.str();
}

} // namespace

Puzzle load_puzzle_file(const std::string& path, PuzzleGrid* goal) {
    ReadRefusal refusal{};
    const auto text = read_regular_file(path, max_puzzle_file_size, &refusal);
    if (!text) {
        if (refusal == ReadRefusal::TOO_LARGE) {
            throw InvalidPuzzleFile("load_puzzle_file: the file is larger than 64 MB, far more "
                                    "than any puzzle needs");
        }
        throw std::runtime_error("load_puzzle_file: could not open puzzle file " + path);
    }
    std::istringstream in(*text);
    Puzzle puzzle;
    read_puzzle(in, puzzle, format_of(path), goal);
    if (is_empty(puzzle)) {
        throw InvalidPuzzleFile("load_puzzle_file: puzzle has a size of 0");
    }
    return puzzle;
}

PuzzleSummary load_puzzle_summary(const std::string& path) {
    PuzzleSummary summary;
    if (const auto text = read_regular_file(path, max_puzzle_file_size)) {
        std::istringstream in(*text);
        try {
            read_summary(in, summary, format_of(path));
        } catch (const std::exception&) {
            // The summary readers are meant not to throw; a file that still trips one is
            // listed with what was read so far rather than ending the program.
        }
    }
    return summary;
}

namespace {

void write_puzzle_file(const std::string& path, const std::string& target, const Puzzle& puzzle) {
    if (is_empty(puzzle)) {
        throw InvalidPuzzleFile("save_puzzle_file: puzzle has a size of 0");
    }
    check_write_target(target);
    const std::string text = file_text(path, target, puzzle);
    try {
        write_file_atomically(target, text);
    } catch (const NotARegularFile&) {
        throw;
    } catch (const std::system_error& error) {
        throw FileWriteError("save_puzzle_file: could not write puzzle file " + path, error.code());
    }
}

} // namespace

void save_puzzle_file(const std::string& path, const Puzzle& puzzle) {
    write_puzzle_file(path, write_target_of(path), puzzle);
}

void export_puzzle_file(const std::string& path, const Puzzle& puzzle) {
    write_puzzle_file(path, path, puzzle);
}

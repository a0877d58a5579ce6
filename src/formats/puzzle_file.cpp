#include "formats/puzzle_file.hpp"

#include "files/atomic_file.hpp"
#include "files/file_error.hpp"
#include "formats/format_errors.hpp"
#include "formats/puzzle_format.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace {

bool is_empty(const Puzzle& puzzle) {
    return puzzle.width() == 0 || puzzle.height() == 0;
}

// Opens path for reading only when it is a regular file; the stream is not open otherwise.
std::ifstream open_regular_file(const std::string& path) {
    std::error_code not_regular;
    std::ifstream in;
    if (std::filesystem::is_regular_file(path, not_regular)) {
        in.open(path, std::ios::binary);
    }
    return in;
}

} // namespace

Puzzle load_puzzle_file(const std::string& path, PuzzleGrid* goal) {
    std::ifstream in = open_regular_file(path);
    if (!in.is_open() || !in) {
        throw std::runtime_error("load_puzzle_file: could not open puzzle file " + path);
    }
    Puzzle puzzle;
    read_puzzle(in, puzzle, format_of(path), goal);
    if (is_empty(puzzle)) {
        throw InvalidPuzzleFile("load_puzzle_file: puzzle has a size of 0");
    }
    return puzzle;
}

PuzzleSummary load_puzzle_summary(const std::string& path) {
    PuzzleSummary summary;
    std::ifstream in = open_regular_file(path);
    if (in.is_open() && in) {
        try {
            read_summary(in, summary, format_of(path));
        } catch (const std::exception&) {
            // The summary readers are meant not to throw; a file that still trips one is
            // listed with what was read so far rather than ending the program.
        }
    }
    return summary;
}

void save_puzzle_file(const std::string& path, const Puzzle& puzzle) {
    if (is_empty(puzzle)) {
        throw InvalidPuzzleFile("save_puzzle_file: puzzle has a size of 0");
    }
    std::ostringstream text;
    write_puzzle(text, puzzle, format_of(path));

    // A link stays a link: the file it points to is replaced.
    std::error_code no_link;
    std::string target = path;
    if (std::filesystem::is_symlink(path, no_link)) {
        target = std::filesystem::weakly_canonical(path, no_link).string();
        if (no_link) {
            target = path;
        }
    }
    std::error_code no_status;
    const auto existing = std::filesystem::status(target, no_status).type();
    if (existing != std::filesystem::file_type::not_found &&
        existing != std::filesystem::file_type::regular) {
        throw std::runtime_error("save_puzzle_file: cannot write over " + path);
    }
    try {
        write_file_atomically(target, text.str());
    } catch (const std::system_error& error) {
        throw FileWriteError("save_puzzle_file: could not write puzzle file " + path, error.code());
    }
}

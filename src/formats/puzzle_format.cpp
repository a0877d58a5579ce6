#include "formats/puzzle_format.hpp"

#include <istream>
#include <ostream>

#include "formats/g_format.hpp"
#include "formats/mk_format.hpp"
#include "formats/nin_format.hpp"
#include "formats/non_format.hpp"
#include "formats/text_helpers.hpp"

PuzzleFormat format_of(const std::string& path) {
    std::size_t point = path.rfind('.');
    std::string extension = point == std::string::npos ? "" : to_lower(path.substr(point));
    if (extension == ".g") {
        return PuzzleFormat::G;
    }
    if (extension == ".mk") {
        return PuzzleFormat::MK;
    }
    if (extension == ".nin") {
        return PuzzleFormat::NIN;
    }
    return PuzzleFormat::NON;
}

std::istream& read_puzzle(std::istream& in, Puzzle& target, PuzzleFormat format) {
    PuzzleData data;
    switch (format) {
    case PuzzleFormat::G: g_format::read(in, data); break;
    case PuzzleFormat::MK: mk_format::read(in, data); break;
    case PuzzleFormat::NIN: nin_format::read(in, data); break;
    default: non_format::read(in, data); break;
    }
    Puzzle puzzle;
    puzzle.grid = PuzzleGrid(static_cast<uint32_t>(data.width), static_cast<uint32_t>(data.height));
    puzzle.row_clues = std::move(data.row_clues);
    puzzle.column_clues = std::move(data.column_clues);
    puzzle.palette = std::move(data.palette);
    puzzle.properties = std::move(data.properties);
    puzzle.mark_all_dirty();
    target = std::move(puzzle);
    return in;
}

std::ostream& write_puzzle(std::ostream& out, Puzzle puzzle, PuzzleFormat format) {
    puzzle.remove_unused_colors();
    switch (format) {
    case PuzzleFormat::G: g_format::write(out, puzzle); break;
    case PuzzleFormat::MK: mk_format::write(out, puzzle); break;
    case PuzzleFormat::NIN: nin_format::write(out, puzzle); break;
    default: non_format::write(out, puzzle); break;
    }
    return out;
}

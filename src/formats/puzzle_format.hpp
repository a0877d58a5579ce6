#pragma once

#include "formats/format_errors.hpp"
#include "formats/puzzle_data.hpp"
#include "model/puzzle.hpp"

#include <iosfwd>
#include <string>

// The puzzle file formats, told apart by the file name's extension.
enum class PuzzleFormat : int {
    NON = 0, // also every unrecognised extension
    G = 1,
    MK = 2,
    NIN = 3,
    XML = 4, // webpbn XML
};

// The format of a path by the extension after its last '.', case-insensitively.
PuzzleFormat format_of(const std::string& path);

// Reads a puzzle; the target is replaced only once the whole file was read without error.
std::istream& read_puzzle(std::istream& in, Puzzle& target, PuzzleFormat format);

// Reads what the file browser shows of a puzzle file; never throws on a damaged file.
void read_summary(std::istream& in, PuzzleSummary& summary, PuzzleFormat format);
// Writes the puzzle without the palette entries its clues do not use.
std::ostream& write_puzzle(std::ostream& out, Puzzle puzzle, PuzzleFormat format);

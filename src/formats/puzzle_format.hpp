// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "formats/format_errors.hpp"
#include "formats/puzzle_data.hpp"
#include "model/puzzle.hpp"

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

// The puzzle file formats, told apart by the file name's extension.
enum class PuzzleFormat : int {
    NON = 0, // also every unrecognised extension
    G = 1,
    MK = 2,
    NIN = 3,
    XML = 4, // webpbn XML
};

// One row per format: its extension and its reader, writer and summary reader. Adding a
// format means adding a value above and a row to the table.
struct PuzzleCodec {
    PuzzleFormat format;
    std::string_view extension; // lower case, with the point
    void (*read)(std::istream& in, PuzzleData& data);
    void (*write)(std::ostream& out, const Puzzle& puzzle);
    void (*read_summary)(std::istream& in, PuzzleSummary& summary);
};

std::span<const PuzzleCodec> puzzle_codecs();
// The row of the format; a value without a row gets the native format's.
const PuzzleCodec& codec_of(PuzzleFormat format);

// The row of the format whose extension the path's file name has (extension_of); null for
// any other name.
const PuzzleCodec* codec_with_extension(const std::string& path);
// The format of a path by the extension of its file name, case-insensitively.
PuzzleFormat format_of(const std::string& path);

// Reads a puzzle; the target is replaced only once the whole file was read without error.
// A goal, when asked for, receives the solution the file stores (a .non goal line, the
// solution picture of an XML file) where that solves every row and column; otherwise, and
// for formats that store none, a grid without cells.
std::istream& read_puzzle(std::istream& in, Puzzle& target, PuzzleFormat format,
                          PuzzleGrid* goal = nullptr);

// Reads what the file browser shows of a puzzle file; never throws on a damaged file.
void read_summary(std::istream& in, PuzzleSummary& summary, PuzzleFormat format);
// Writes the puzzle without the palette entries its clues do not use.
std::ostream& write_puzzle(std::ostream& out, Puzzle puzzle, PuzzleFormat format);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "formats/puzzle_data.hpp"
#include "model/puzzle.hpp"

#include <iosfwd>
#include <string>

// The XML format of the webpbn puzzle site, read by most established solvers: a <puzzleset>
// of <puzzle> elements, each with its colours, its clues as <line>s of <count>s and
// optionally the picture as a <solution>. Only the first puzzle of a file is read; saving
// over a set replaces that one and keeps the others (write_in_place_of_first).
namespace xml_format {

// Writes one puzzle; its cells become the goal picture when they solve the clues.
void write(std::ostream& out, const Puzzle& puzzle);
// The first puzzle of the file; its picture, when the file has one, in data.goal.
void read(std::istream& in, PuzzleData& data);
// The first puzzle's summary and the number of puzzles in the file. Never throws.
void read_summary(std::istream& in, PuzzleSummary& summary);

// The number of puzzles in a document; 0 for text that is not one.
int puzzle_count(const std::string& document);
// Writes the document with the puzzle in place of its first puzzle, the one read from it:
// the other puzzles of a <puzzleset>, and everything around them, stay as they are.
// Throws InvalidPuzzleFile when the document holds no puzzle.
void write_in_place_of_first(std::ostream& out, const Puzzle& puzzle, const std::string& document);

} // namespace xml_format

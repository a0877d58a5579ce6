#pragma once

#include "formats/puzzle_data.hpp"
#include "model/puzzle.hpp"

#include <iosfwd>

// The XML format of the webpbn puzzle site, read by most established solvers: a <puzzleset>
// of <puzzle> elements, each with its colours, its clues as <line>s of <count>s and
// optionally the picture as a <solution>. Only the first puzzle of a file is read.
namespace xml_format {

// Writes one puzzle; its cells become the goal picture when they solve the clues.
void write(std::ostream& out, const Puzzle& puzzle);
// The first puzzle of the file; its picture, when the file has one, in data.goal.
void read(std::istream& in, PuzzleData& data);
// The first puzzle's summary and the number of puzzles in the file. Never throws.
void read_summary(std::istream& in, PuzzleSummary& summary);

} // namespace xml_format

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "formats/puzzle_data.hpp"
#include "model/puzzle.hpp"

#include <iosfwd>

// A multicolour clue format: a free-text header, a colour table after a "#d" line, and two
// clue blocks introduced by ':' lines, every clue number followed by its colour's table
// symbol ("3b 1r 2b"). The size is the number of lines in each block.
namespace g_format {

void write(std::ostream& out, const Puzzle& puzzle);
// Rejects, with InvalidPuzzleFile, the variants that are no rectangular nonograms: glue
// triangles ('<' or '>' colour words) and hexagonal triddlers (a "#t" table).
void read(std::istream& in, PuzzleData& data);
// Never throws.
void read_summary(std::istream& in, PuzzleSummary& summary);

} // namespace g_format

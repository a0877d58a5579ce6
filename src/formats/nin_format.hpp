// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "formats/puzzle_data.hpp"
#include "model/puzzle.hpp"

#include <iosfwd>

// A minimal single-colour format: "<columns> <rows>", then the row clue lines and directly
// after them the column clue lines.
namespace nin_format {

// Writes the clue lengths only; refuses multicolour puzzles with UnsupportedFeature.
void write(std::ostream& out, const Puzzle& puzzle);
void read(std::istream& in, PuzzleData& data);
// Never throws.
void read_summary(std::istream& in, PuzzleSummary& summary);

} // namespace nin_format

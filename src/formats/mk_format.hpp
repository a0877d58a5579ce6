// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "formats/puzzle_data.hpp"
#include "model/line_orientation.hpp"
#include "model/puzzle.hpp"

#include <iosfwd>

// A minimal single-colour format: "<rows> <columns>", the row clue lines, "#", the column
// clue lines.
namespace mk_format {

// Throws UnsupportedFeature for a palette of more than black and the background.
void write(std::ostream& out, const Puzzle& puzzle);
void read(std::istream& in, PuzzleData& data);
// Exactly as many lines as the data's height (rows) or width (columns); shared with .nin.
void read_clues(std::istream& in, PuzzleData& data, LineOrientation orientation);
// Never throws.
void read_summary(std::istream& in, PuzzleSummary& summary);

// The two leading integers of a size line; missing or negative numbers give 0.
void read_size_line(const std::string& line, int& first, int& second);

// One line per clue list: every length, zero included, separated by single spaces.
void write_clue_lists(std::ostream& out, const std::vector<ClueList>& lists);

} // namespace mk_format

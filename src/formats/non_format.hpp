// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "formats/puzzle_data.hpp"
#include "model/line_orientation.hpp"
#include "model/puzzle.hpp"

#include <iosfwd>

// The native format: property lines ("title \"Cat\"", "width 10", "color red FF0000 r"),
// then a "rows" and a "columns" block of clue lines such as "red: 3, 1 blue 2". A "goal" line
// of one digit per cell (1 filled, 0 blank), as puzzle collections write their solutions,
// gives data.goal; like every other unknown key it is also kept as a property.
namespace non_format {

void read(std::istream& in, PuzzleData& data);
// One clue block: as many non-empty clue lines as the data's height (rows) or width (columns).
void read_clues(std::istream& in, PuzzleData& data, LineOrientation orientation);
void write(std::ostream& out, const Puzzle& puzzle);
// Never throws; stops quietly at the first size that does not convert.
void read_summary(std::istream& in, PuzzleSummary& summary);

} // namespace non_format

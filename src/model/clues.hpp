// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/clue.hpp"
#include "model/line_orientation.hpp"
#include "model/puzzle_grid.hpp"

// The runs of filled cells of a line; adjacent runs of different colours need no gap. A line
// without filled cells gives the single zero clue in black.
ClueList compute_clues(const PuzzleGrid& grid, LineOrientation orientation, int index);

// Whether the filled cells of a line form exactly the runs of the clue list (unknown and
// blank cells are alike).
bool line_matches_clues(const PuzzleGrid& grid, LineOrientation orientation, int index,
                        const ClueList& clues);

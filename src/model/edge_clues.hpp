// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/clue_states.hpp"
#include "model/puzzle_line.hpp"

// Marks the first clue satisfied when, after nothing but blank cells, the line starts with a
// run of filled cells of exactly that clue's length and colour; the last clue likewise from
// the end. Such a run can only be that clue's block, whatever the rest of the line holds.
// states holds one entry per clue of the line.
void mark_edge_clues(const PuzzleLine& line, std::vector<ClueState>& states);

#pragma once

#include "model/clue.hpp"
#include "model/puzzle_line.hpp"

// Sets the display state of every clue of the line (clues is the line's own list, changed in
// place) and returns whether the line satisfies its clues.
bool update_clue_states(const PuzzleLine& line, ClueList& clues);

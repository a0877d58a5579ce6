// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/puzzle_line.hpp"

#include <cstdint>
#include <vector>

// How a clue is shown in play: as it is, crossed out because the cells settle it, or as part
// of a line its cells contradict. It never affects solving.
enum class ClueState : int32_t {
    PLAIN = 0,
    SATISFIED = 1,
    CONFLICT = 2,
};

// The state of each clue of the line (one per entry of its clue list, in order); written into
// states, whose storage is reused.
void find_clue_states(const PuzzleLine& line, std::vector<ClueState>& states);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/color.hpp"

#include <vector>

// A run of `length` consecutive filled cells of one colour; length 0 only in the single clue
// of an empty line.
struct Clue {
    int length = 0;
    Color color;

    friend bool operator==(const Clue&, const Clue&) = default;
};

// The clues of one line, first run first. An empty line is normally the single zero clue;
// an empty list means the same.
using ClueList = std::vector<Clue>;

// True for the empty list and for the single zero clue.
bool is_empty_line_clues(const ClueList& clues);

// The fewest cells a line needs to hold the clues: their lengths, and one gap between each
// two neighbours of the same colour (neighbours of different colours may touch).
long long cells_needed(const ClueList& clues);

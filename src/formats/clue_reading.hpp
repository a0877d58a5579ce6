// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/clue.hpp"

#include <string>

// Helpers the clue readers of every format share.

// A clue list as the solver expects it: zero-length clues only as the single clue of an
// empty line. Files that write "0" among other numbers ("3 0 2") read as if it were absent.
ClueList normalize_clues(ClueList clues);

// Reads a non-negative decimal clue number at text[pos], advancing pos past it. A leading
// '-' throws InvalidPuzzleFile "<where>: negative clue number", a number above the int range
// InvalidPuzzleFile "<where>: clue number too large". Returns false, pos unchanged, when no
// number starts there (white space before it is skipped).
bool read_clue_number(const std::string& text, std::size_t& pos, int& number,
                      const std::string& where);

// "<where>: the clues of <line_name> need more than the <n> cells it has", for clues that
// cannot fit their line.
std::string clues_too_long_message(const std::string& where, const std::string& line_name,
                                   int line_length);

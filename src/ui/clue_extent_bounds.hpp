// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/clue.hpp"

#include <array>
#include <functional>
#include <vector>

// Finding the line with the longest clues at a new size means adding up the text of every
// clue of every line. Sorting the clues of each line by their number of digits once gives
// cheap bounds instead: with the narrowest and widest text of each digit count at that size,
// only the few lines whose bound can reach the longest need adding up exactly.

// Clue lengths of up to this many digits; longer ones count as this many.
constexpr int most_clue_digits = 10;
using DigitTable = std::array<int, most_clue_digits + 1>;

struct ClueLineDigits {
    int clues = 0;
    // by_digits[d]: clues whose number has d digits.
    DigitTable by_digits{};
};

struct ClueDigitSummary {
    std::vector<ClueLineDigits> rows;
    std::vector<ClueLineDigits> columns;
    // Every clue length that occurs, once, ascending.
    std::vector<int> lengths;
    bool multicolour = false;
    int longest_clue = 0;
};

int digit_count(int length);

ClueDigitSummary summarize_clue_digits(const std::vector<ClueList>& rows,
                                       const std::vector<ClueList>& columns);

// The largest exact(line) over the lines, where a line's extent is gap per clue plus the
// extents of its clues' texts, each between narrowest[d] and widest[d] for d digits. exact is
// only asked about lines whose upper bound reaches the largest lower bound. 0 without lines.
int longest_clue_line(const std::vector<ClueLineDigits>& lines, int gap,
                      const DigitTable& narrowest, const DigitTable& widest,
                      const std::function<int(int line)>& exact);

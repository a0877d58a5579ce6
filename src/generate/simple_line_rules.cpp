// SPDX-License-Identifier: GPL-3.0-or-later
#include "generate/simple_line_rules.hpp"

#include <algorithm>

bool SimpleLineRules::apply(std::span<const LineClue> clues, std::span<ColorSet> cells) {
    const int length = static_cast<int>(cells.size());
    // The first and last start of every block, over the arrangements that fit the known
    // cells: the starts of the leftmost and the rightmost arrangement.
    scratch_.assign(cells.begin(), cells.end());
    if (!placements_.solve(clues, scratch_)) {
        return false;
    }
    deduced_.assign(cells.size(), ~ColorSet{0});
    int covered_to = 0; // the last end of the previous block
    for (std::size_t k = 0; k < clues.size(); ++k) {
        const int first = placements_.first_start(static_cast<int>(k));
        const int last = placements_.last_start(static_cast<int>(k));
        for (int i = covered_to; i < first; ++i) {
            deduced_[static_cast<std::size_t>(i)] = blank_value;
        }
        for (int i = last; i < first + clues[k].length; ++i) {
            deduced_[static_cast<std::size_t>(i)] = color_value(clues[k].color);
        }
        covered_to = std::max(covered_to, last + clues[k].length);
    }
    for (int i = covered_to; i < length; ++i) {
        deduced_[static_cast<std::size_t>(i)] = blank_value;
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if ((cells[i] & deduced_[i]) == 0) {
            return false;
        }
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i] &= deduced_[i];
    }
    return true;
}

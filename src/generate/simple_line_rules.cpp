// SPDX-License-Identifier: GPL-3.0-or-later
#include "generate/simple_line_rules.hpp"

#include <algorithm>

namespace {

bool is_filled(ColorSet cell) {
    return (cell & blank_value) == 0;
}

} // namespace

bool SimpleLineRules::apply(std::span<const LineClue> clues, std::span<ColorSet> cells) {
    if (clues.size() == 1) {
        // One block: where it may lie is plain from its filled cells and the blanks (it
        // joins them, and cannot reach beyond its length from them), so that is simple too.
        return placements_.solve(clues, cells);
    }
    deduced_.assign(cells.size(), ~ColorSet{0});
    if (!slide_blocks(clues, cells)) {
        return false;
    }
    push_from_edges(clues, cells);
    close_finished(clues, cells);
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

// The extreme starts of every block over the arrangements that keep off blank cells and
// cells of other colours, whether or not they cover the filled cells.
bool SimpleLineRules::slide_blocks(std::span<const LineClue> clues,
                                   std::span<const ColorSet> cells) {
    const int length = static_cast<int>(cells.size());
    scratch_.resize(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        scratch_[i] = cells[i] | blank_value;
    }
    if (!placements_.solve(clues, scratch_)) {
        return false;
    }
    int reached = 0; // the last end of the previous block
    for (std::size_t k = 0; k < clues.size(); ++k) {
        const int first = placements_.first_start(static_cast<int>(k));
        const int last = placements_.last_start(static_cast<int>(k));
        for (int i = reached; i < first; ++i) {
            deduced_[static_cast<std::size_t>(i)] &= blank_value;
        }
        for (int i = last; i < first + clues[k].length; ++i) {
            deduced_[static_cast<std::size_t>(i)] &= color_value(clues[k].color);
        }
        reached = std::max(reached, last + clues[k].length);
    }
    for (int i = reached; i < length; ++i) {
        deduced_[static_cast<std::size_t>(i)] &= blank_value;
    }
    return true;
}

void SimpleLineRules::push_from_edges(std::span<const LineClue> clues,
                                      std::span<const ColorSet> cells) {
    const int length = static_cast<int>(cells.size());
    if (clues.empty()) {
        return;
    }
    const auto first_filled = std::find_if(cells.begin(), cells.end(), is_filled);
    if (first_filled == cells.end()) {
        return;
    }
    const int first = static_cast<int>(first_filled - cells.begin());
    const int last = static_cast<int>(std::find_if(cells.rbegin(), cells.rend(), is_filled).base() -
                                      cells.begin()) -
                     1;
    const int count = static_cast<int>(clues.size());
    // The first filled cell belongs to the first block when the second cannot reach it: then
    // nothing lies before the block, and it reaches at least as far as its earliest end.
    if (count == 1 || first < placements_.first_start(1)) {
        const LineClue& front = clues.front();
        for (int i = 0; i < first - front.length + 1; ++i) {
            deduced_[static_cast<std::size_t>(i)] &= blank_value;
        }
        for (int i = first; i < placements_.first_start(0) + front.length && i < length; ++i) {
            deduced_[static_cast<std::size_t>(i)] &= color_value(front.color);
        }
    }
    if (count == 1 || last >= placements_.last_start(count - 2) +
                                  clues[static_cast<std::size_t>(count) - 2].length) {
        const LineClue& back = clues.back();
        const int back_end = placements_.last_start(count - 1) + back.length;
        for (int i = last + back.length; i < length; ++i) {
            deduced_[static_cast<std::size_t>(i)] &= blank_value;
        }
        for (int i = std::max(0, back_end - back.length); i <= last; ++i) {
            deduced_[static_cast<std::size_t>(i)] &= color_value(back.color);
        }
    }
}

void SimpleLineRules::close_finished(std::span<const LineClue> clues,
                                     std::span<const ColorSet> cells) {
    const int length = static_cast<int>(cells.size());
    std::size_t clue = 0;
    for (int i = 0; i < length;) {
        if (!is_filled(cells[static_cast<std::size_t>(i)])) {
            ++i;
            continue;
        }
        // A run of decided cells of one colour, closed on both sides.
        const ColorSet color = cells[static_cast<std::size_t>(i)];
        if (!is_decided(color)) {
            return;
        }
        int end = i;
        while (end < length && cells[static_cast<std::size_t>(end)] == color) {
            ++end;
        }
        auto closed = [&](int at) {
            return at < 0 || at >= length || cells[static_cast<std::size_t>(at)] == blank_value ||
                   (is_decided(cells[static_cast<std::size_t>(at)]) &&
                    cells[static_cast<std::size_t>(at)] != color);
        };
        if (!closed(i - 1) || !closed(end) || clue >= clues.size() ||
            clues[clue].length != end - i || color_value(clues[clue].color) != color) {
            return;
        }
        ++clue;
        i = end;
    }
    if (clue != clues.size()) {
        return;
    }
    for (int i = 0; i < length; ++i) {
        if (!is_filled(cells[static_cast<std::size_t>(i)])) {
            deduced_[static_cast<std::size_t>(i)] &= blank_value;
        }
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/exact_line_solver.hpp"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

struct Expected {
    bool solvable = false;
    std::vector<ColorSet> cells;
    std::vector<int> first_start;
    std::vector<int> last_start;
};

// Placement by placement, in the plainest form: fits[k][i] says clues k.. can be placed in
// cells [i, length) with nothing filled before the first, and a forward walk over the start
// positions that clues 0..k-1 leave open collects every value a cell takes.
Expected reference(const std::vector<LineClue>& clues, const std::vector<ColorSet>& cells) {
    const int length = static_cast<int>(cells.size());
    const int count = static_cast<int>(clues.size());
    auto can_blank = [&](int i) { return (cells[i] & blank_value) != 0; };
    auto block_fits = [&](int k, int s) {
        if (s + clues[k].length > length) {
            return false;
        }
        for (int i = s; i < s + clues[k].length; ++i) {
            if ((cells[i] & color_value(clues[k].color)) == 0) {
                return false;
            }
        }
        return true;
    };
    auto gap_after = [&](int k) {
        return k + 1 < count && clues[k].color == clues[k + 1].color ? 1 : 0;
    };
    std::vector<std::vector<char>> fits(count + 1, std::vector<char>(length + 2, 0));
    fits[count][length] = 1;
    for (int i = length - 1; i >= 0; --i) {
        fits[count][i] = fits[count][i + 1] && can_blank(i);
    }
    for (int k = count - 1; k >= 0; --k) {
        for (int i = length; i >= 0; --i) {
            bool here = false;
            if (block_fits(k, i)) {
                const int end = i + clues[k].length;
                const int gap = gap_after(k);
                here =
                    end + gap <= length && (gap == 0 || can_blank(end)) && fits[k + 1][end + gap];
            }
            const bool later = i < length && can_blank(i) && fits[k][i + 1];
            fits[k][i] = here || later;
        }
    }
    Expected expected;
    expected.cells.assign(cells.size(), 0);
    expected.first_start.assign(clues.size(), length);
    expected.last_start.assign(clues.size(), -1);
    // open[i]: clues 0..k-1 can be placed so that clue k (or the end) may come at i or later,
    // every cell before i being covered or blank.
    std::vector<char> open(length + 2, 0);
    open[0] = 1;
    for (int k = 0; k <= count; ++k) {
        std::vector<char> next(length + 2, 0);
        for (int i = 0; i <= length; ++i) {
            if (!open[i]) {
                continue;
            }
            if (i < length && can_blank(i) && fits[k][i + 1]) {
                expected.cells[i] |= blank_value;
                open[i + 1] = 1;
            }
            if (k == count) {
                continue;
            }
            const int end = i + clues[k].length;
            const int gap = gap_after(k);
            if (block_fits(k, i) && end + gap <= length && (gap == 0 || can_blank(end)) &&
                fits[k + 1][end + gap]) {
                expected.first_start[k] = std::min(expected.first_start[k], i);
                expected.last_start[k] = std::max(expected.last_start[k], i);
                for (int c = i; c < end; ++c) {
                    expected.cells[c] |= color_value(clues[k].color);
                }
                if (gap) {
                    expected.cells[end] |= blank_value;
                }
                next[end + gap] = 1;
            }
        }
        open = next;
    }
    expected.solvable = fits[0][0] != 0;
    return expected;
}

// Long random lines in one to three colours, from a picture with a share of its cells known
// (up to nearly all, so that decided ends are common) and some noise: the deduction agrees
// with the reference on success, every cell and the first and last start of every clue.
TEST(ExactLineSolverTest, AgreesWithAPlainDeductionOnLongLines) {
    std::mt19937 random(20270103);
    ExactLineSolver solver; // one object throughout, as callers keep it
    int contradictory = 0;
    for (int round = 0; round < 3000; ++round) {
        const int length = 1 + static_cast<int>(random() % 300);
        const int colour_count = 1 + static_cast<int>(random() % 3);
        std::vector<int> picture(static_cast<std::size_t>(length));
        const int ink = 30 + static_cast<int>(random() % 70); // up to runs of over 64 cells
        for (int& cell : picture) {
            cell = static_cast<int>(random() % 100) < ink
                       ? 1 + static_cast<int>(random() % colour_count)
                       : 0;
        }
        std::vector<LineClue> clues;
        for (int i = 0; i < length;) {
            int end = i + 1;
            while (end < length && picture[end] == picture[i]) {
                ++end;
            }
            if (picture[i] != 0) {
                clues.push_back(LineClue{end - i, picture[i]});
            }
            i = end;
        }
        ColorSet all = blank_value;
        for (int c = 1; c <= colour_count; ++c) {
            all |= color_value(c);
        }
        const int known = static_cast<int>(random() % 101);
        std::vector<ColorSet> cells(static_cast<std::size_t>(length), all);
        for (int i = 0; i < length; ++i) {
            const int roll = static_cast<int>(random() % 100);
            if (roll < known) {
                cells[i] = picture[i] == 0 ? blank_value : color_value(picture[i]);
            } else if (roll < known + 2) {
                cells[i] = color_value(1 + static_cast<int>(random() % colour_count));
            }
        }
        const Expected expected = reference(clues, cells);
        std::vector<ColorSet> solved = cells;
        SCOPED_TRACE("round " + std::to_string(round) + ", length " + std::to_string(length));
        ASSERT_EQ(solver.solve(clues, solved), expected.solvable);
        if (!expected.solvable) {
            ++contradictory;
            ASSERT_EQ(solved, cells);
            continue;
        }
        ASSERT_EQ(solved, expected.cells);
        for (std::size_t k = 0; k < clues.size(); ++k) {
            ASSERT_EQ(solver.first_start(static_cast<int>(k)), expected.first_start[k]) << k;
            ASSERT_EQ(solver.last_start(static_cast<int>(k)), expected.last_start[k]) << k;
        }
    }
    EXPECT_GT(contradictory, 100);
}

} // namespace

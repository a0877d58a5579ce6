// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/clue_extent_bounds.hpp"

#include <gtest/gtest.h>
#include <random>
#include <set>

namespace {

// A proportional font: every number its own width, wider ones for more digits.
int text_width(int length) {
    // Six pixels a digit plus 0 to 4 that depend on the number, so equal digit counts still differ
    // in width: 10 gives 12 + 0 = 12, and 12 gives 12 + 3 = 15.
    return 6 * digit_count(length) + (length * 7919) % 5;
}

// The gap is added before every clue, the first one included, and a line without clues has extent
// 0.
int exact_extent(const ClueList& clues, int gap) {
    int extent = 0;
    for (const Clue& clue : clues) {
        extent += gap + text_width(clue.length);
    }
    return extent;
}

} // namespace

TEST(ClueExtentBounds, DigitCounts) {
    // Zero has one digit, and the largest int must not overflow on the way to its ten.
    for (const auto& [length, digits] : std::vector<std::pair<int, int>>{
             {0, 1}, {9, 1}, {10, 2}, {99, 2}, {100, 3}, {1024, 4}, {2147483647, 10}}) {
        EXPECT_EQ(digit_count(length), digits) << length;
    }
}

// The bounds only skip lines that cannot be the longest: on random lines of clues of
// different widths, the result is always the plain maximum, and few lines are added up.
TEST(ClueExtentBounds, LongestLineIsThePlainMaximum) {
    // A fixed seed, so that a failing round fails again in the next run.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        std::vector<ClueList> rows(1 + random() % 40);
        for (ClueList& clues : rows) {
            const int count = static_cast<int>(random() % 12);
            for (int i = 0; i < count; ++i) {
                // Even rounds stay below 20, where many lines are close in length; odd rounds
                // reach four digits.
                const int length = static_cast<int>(random() % (round % 2 == 0 ? 20 : 1200));
                clues.push_back(Clue{length, colors::black});
            }
        }
        const int gap = static_cast<int>(random() % 10);
        const ClueDigitSummary summary = summarize_clue_digits(rows, {});
        DigitTable narrowest{};
        DigitTable widest{};
        // Starts above any width text_width can give here (at most 28), so that the first real
        // width replaces it.
        narrowest.fill(1000);
        for (int length : summary.lengths) {
            narrowest[digit_count(length)] =
                std::min(narrowest[digit_count(length)], text_width(length));
            widest[digit_count(length)] = std::max(widest[digit_count(length)], text_width(length));
        }
        int expected = 0;
        for (const ClueList& clues : rows) {
            expected = std::max(expected, exact_extent(clues, gap));
        }
        std::set<int> asked;
        EXPECT_EQ(longest_clue_line(summary.rows, gap, narrowest, widest,
                                    [&](int row) {
                                        asked.insert(row);
                                        return exact_extent(rows[row], gap);
                                    }),
                  expected);
        // A set counts a row once however often it is asked for. Of 40 rows, at most 22 may be
        // measured exactly.
        EXPECT_LT(asked.size(), rows.size() / 2 + 3);
    }
    // Without rows the answer is 0, and the 99 of the callback must not show up.
    EXPECT_EQ(longest_clue_line({}, 3, {}, {}, [](int) { return 99; }), 0);
}

// The length 3 occurs in a row and in a column but is listed once. by_digits is indexed by the
// number of digits, so 3 counts at index 1 and 12 at index 2. A single red clue among the columns
// is enough to make the puzzle multicolour.
TEST(ClueExtentBounds, SummaryCountsCluesLengthsAndColours) {
    const std::vector<ClueList> rows{{Clue{3, colors::black}, Clue{12, colors::black}}, {}};
    const std::vector<ClueList> columns{{Clue{3, colors::red}}};
    const ClueDigitSummary summary = summarize_clue_digits(rows, columns);
    ASSERT_EQ(summary.rows.size(), 2u);
    EXPECT_EQ(summary.rows[0].clues, 2);
    EXPECT_EQ(summary.rows[0].by_digits[1], 1);
    EXPECT_EQ(summary.rows[0].by_digits[2], 1);
    EXPECT_EQ(summary.rows[1].clues, 0);
    EXPECT_EQ(summary.columns[0].clues, 1);
    EXPECT_EQ(summary.lengths, (std::vector<int>{3, 12}));
    EXPECT_TRUE(summary.multicolour);
    EXPECT_EQ(summary.longest_clue, 12);
}

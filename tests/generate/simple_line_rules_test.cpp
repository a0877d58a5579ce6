// SPDX-License-Identifier: GPL-3.0-or-later
// The beginner's line rules on hand-made lines: what each rule finds, what it leaves to
// complete line logic, and that it never deduces what complete logic would not.
#include "generate/simple_line_rules.hpp"
#include "solver/exact_line_solver.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// '?' unknown, '.' blank, '#' black (colour 1), 'r' red (colour 2), '*' filled in either.
constexpr ColorSet unknown = blank_value | color_value(1) | color_value(2);

// Each character becomes the set of values its cell may still take. Any character outside the
// legend counts as unknown.
std::vector<ColorSet> cells_of(const std::string& text) {
    std::vector<ColorSet> cells;
    for (char c : text) {
        cells.push_back(c == '.'   ? blank_value
                        : c == '#' ? color_value(1)
                        : c == 'r' ? color_value(2)
                        : c == '*' ? color_value(1) | color_value(2)
                                   : unknown);
    }
    return cells;
}

// The reverse of cells_of, but with some loss: a set that holds blank and just one colour also
// prints as '?'. Single values must be tested before '*', since a lone colour has no blank in it
// either.
std::string text_of(const std::vector<ColorSet>& cells) {
    std::string text;
    for (ColorSet cell : cells) {
        text += cell == blank_value         ? '.'
                : cell == color_value(1)    ? '#'
                : cell == color_value(2)    ? 'r'
                : (cell & blank_value) == 0 ? '*'
                                            : '?';
    }
    return text;
}

// "3 1r": lengths, an r after a red one.
std::vector<LineClue> clues_of(const std::string& text) {
    std::vector<LineClue> clues;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t used = 0;
        // stoi reads the number at the front of the rest and reports how many characters it took.
        // For "3 1r" it takes one, the space is skipped, then 1 is read at index 2 and the r at
        // index 3 makes it colour 2. Empty text skips the loop and gives no clues.
        const int length = std::stoi(text.substr(at), &used);
        at += used;
        int color = 1;
        if (at < text.size() && text[at] == 'r') {
            color = 2;
            ++at;
        }
        clues.push_back({length, color});
        while (at < text.size() && text[at] == ' ') {
            ++at;
        }
    }
    return clues;
}

// One line seen three ways; before, simple and complete have one character per cell and so equal
// lengths.
struct Case {
    const char* rule;
    const char* clues;
    const char* before;
    const char* simple;   // after the simple rules
    const char* complete; // after complete line logic
};

// Overlap compares a block's leftmost and rightmost places. "3 2" needs 6 of 7 cells, so the 3
// lies in cells 0-2 or 1-3 and is sure of 1 and 2, and the 2 lies in 4-5 or 5-6 and is sure of 5.
// "2 2r" needs no gap between its colours and so fills 4 cells exactly. Where the last two columns
// differ, the simple rules are expected to stop short, and finding more there fails the test too.
const Case cases[] = {
    {"overlap", "3", "?????", "??#??", "??#??"},
    {"overlap, and no room before a blank", "4", "?.?????", "..?###?", "..?###?"},
    {"overlap of two blocks", "3 2", "???????", "?##??#?", "?##??#?"},
    {"overlap of colours that may touch", "2 2r", "????", "##rr", "##rr"},
    {"no room between the blanks", "2", "?.?.??", "....##", "....##"},
    {"edge: the first filled cell starts the only block", "3", "#????", "###..", "###.."},
    {"one block reaches no further than its length", "3", "??#???", "??#??.", "??#??."},
    {"one block joins its filled cells", "4", "?#??#??", ".####..", ".####.."},
    {"edge: a cell the second block cannot reach is the first block's", "3 1", "?#??????",
     "?##?????", "?##?????"},
    {"edge: the last filled cell belongs to the last block", "1 2", "??????#", "?????##",
     "????.##"},
    {"finished clues blank the rest", "2 1", ".##.?.#.", ".##...#.", ".##...#."},
    {"a run not yet closed is not a finished clue", "2 1", "?##??#?", "?##??#.", ".##..#."},
    {"a filled cell of a short block fences its neighbours", "1 1", ".??.#??", ".??.#??",
     ".??.#.?"},
    {"the empty line", "", "?????", ".....", "....."},
};

TEST(SimpleLineRules, FindWhatEachRuleGivesAndLeaveTheRestToCompleteLogic) {
    // Both solvers serve the whole table, so anything left over from one line would show in the
    // next.
    SimpleLineRules simple;
    ExactLineSolver exact;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rule) + ": " + c.clues + " on " + c.before);
        const std::vector<LineClue> clues = clues_of(c.clues);
        std::vector<ColorSet> by_rules = cells_of(c.before);
        ASSERT_TRUE(simple.apply(clues, by_rules));
        EXPECT_EQ(text_of(by_rules), c.simple);
        // Both solvers change the cells in place, so complete logic starts again from the original
        // line.
        std::vector<ColorSet> by_logic = cells_of(c.before);
        ASSERT_TRUE(exact.solve(clues, by_logic));
        EXPECT_EQ(text_of(by_logic), c.complete);
        for (std::size_t i = 0; i < by_rules.size(); ++i) {
            // Whatever complete logic still allows must also be allowed by the simple rules. If
            // logic leaves blank or colour 1 and the rules kept blank alone, the intersection is
            // blank and the check fails. Comparing sets also catches a lost colour that text_of
            // would print as '?'.
            EXPECT_EQ(by_rules[i] & by_logic[i], by_logic[i]) << "cell " << i << " beyond logic";
        }
    }
}

TEST(SimpleLineRules, ReportContradictionsAndLeaveTheCells) {
    SimpleLineRules simple;
    // Three ways to fail: no stretch of three cells free of blanks, a black cell where the clue is
    // red, and a filled cell in a line without clues.
    for (const auto& [clues, before] :
         {std::pair{"3", "?.??."}, std::pair{"2r", "#??"}, std::pair{"", "?#?"}}) {
        SCOPED_TRACE(std::string(clues) + " on " + before);
        std::vector<ColorSet> cells = cells_of(before);
        EXPECT_FALSE(simple.apply(clues_of(clues), cells));
        // A refused line must come back as it went in, without the marks of a half-finished
        // deduction.
        EXPECT_EQ(text_of(cells), before);
    }
}

} // namespace

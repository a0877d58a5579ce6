// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/clues.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Checks the two directions between cells and clues: computing the clues of a row or column, and
// testing whether a line's filled cells fit a given list. The tables build one-row grids from the
// cells below, and a separate test uses a taller grid for columns. Unknown cells count as gaps,
// just like blank ones, in both directions.
const Cell unknown{CellState::UNKNOWN, colors::black};
const Cell blank{CellState::BLANK, colors::black};
const Cell red{CellState::FILLED, colors::red};
const Cell blue{CellState::FILLED, colors::blue};
const Cell black{CellState::FILLED, colors::black};

// The grid is as wide as the list is long, so its single row has index 0; an empty list gives a
// grid without cells.
PuzzleGrid row_of(const std::vector<Cell>& cells) {
    return PuzzleGrid(static_cast<uint32_t>(cells.size()), cells);
}

Clue clue(int length, Color color = colors::black) {
    return Clue{length, color};
}

} // namespace

TEST(CluesTest, ComputeCluesOfRows) {
    struct Case {
        std::string name;
        std::vector<Cell> cells;
        ClueList expected;
    };
    // Runs end at a gap or at a change of colour, so red next to blue gives two clues without a
    // gap. A line with nothing filled gives a single clue of length 0, not an empty list.
    const std::vector<Case> cases = {
        {"gap and colours",
         {unknown, red, red, blank, blue},
         {clue(2, colors::red), clue(1, colors::blue)}},
        {"different colours touch", {red, blue}, {clue(1, colors::red), clue(1, colors::blue)}},
        {"same colour merges", {red, red, red}, {clue(3, colors::red)}},
        {"empty row", {unknown, unknown, blank}, {clue(0)}},
        {"no cells", {}, {clue(0)}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(compute_clues(row_of(c.cells), LineOrientation::ROW, 0), c.expected) << c.name;
    }
}

TEST(CluesTest, ComputeCluesOfColumn) {
    // Two columns by three rows, with x before y in set. Column 1 is filled at rows 0 and 2, so
    // the gap at row 1 makes it "1 1" and not "2".
    PuzzleGrid grid(2, 3);
    grid.set(1, 0, black);
    grid.set(1, 2, black);
    grid.set(0, 1, red);
    EXPECT_EQ(compute_clues(grid, LineOrientation::COLUMN, 1), (ClueList{clue(1), clue(1)}));
    EXPECT_EQ(compute_clues(grid, LineOrientation::COLUMN, 0), (ClueList{clue(1, colors::red)}));
}

TEST(CluesTest, LineMatchesClues) {
    struct Case {
        std::string name;
        std::vector<Cell> cells;
        ClueList clues;
        bool expected;
    };
    // Runs and clues must pair off completely: a run left over fails, and so does a clue left
    // over. An empty line may be written as a single 0 or as no clues. In the last case the
    // unknown cell separates runs of 1 and 2.
    const std::vector<Case> cases = {
        {"filled cell after the last run", {red, unknown, red}, {clue(1, colors::red)}, false},
        {"zero clue, unknown and blank", {unknown, blank}, {clue(0)}, true},
        {"zero clue, a filled cell", {unknown, black}, {clue(0)}, false},
        {"empty list is an empty line", {blank, unknown}, {}, true},
        {"empty list, a filled cell", {black}, {}, false},
        {"run too long", {black, black, black}, {clue(2)}, false},
        {"touching colours", {red, red, blue}, {clue(2, colors::red), clue(1, colors::blue)}, true},
        {"colour must match", {red, red}, {clue(2, colors::blue)}, false},
        {"too few runs", {black, blank, blank}, {clue(1), clue(1)}, false},
        {"exact", {blank, black, unknown, black, black}, {clue(1), clue(2)}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(line_matches_clues(row_of(c.cells), LineOrientation::ROW, 0, c.clues), c.expected)
            << c.name;
    }
}

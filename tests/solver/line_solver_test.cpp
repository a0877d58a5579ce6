// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/clue_states.hpp"
#include "model/line_placement.hpp"
#include "model/puzzle.hpp"
#include "solver/line_solver.hpp"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

// Cells of a test line written as text: '.' unknown, '-' blank, 'X' black, 'r' red, 'b' blue.
std::vector<Cell> cells_of(const std::string& text) {
    // A '.' has no case of its own: it falls to the default branch, like any character other than
    // '-', 'X', 'r' and 'b', and becomes a default-constructed Cell.
    std::vector<Cell> cells;
    for (char ch : text) {
        switch (ch) {
        case '-':
            cells.push_back(Cell{CellState::BLANK, colors::black});
            break;
        case 'X':
            cells.push_back(Cell{CellState::FILLED, colors::black});
            break;
        case 'r':
            cells.push_back(Cell{CellState::FILLED, colors::red});
            break;
        case 'b':
            cells.push_back(Cell{CellState::FILLED, colors::blue});
            break;
        default:
            cells.push_back(Cell{});
            break;
        }
    }
    return cells;
}

std::string text_of(const LineResult& result) {
    std::string text;
    // A blank is written as '-' whatever colour it carries, so a stale colour on it cannot make
    // two texts differ. A filled cell that is neither red nor blue becomes 'X', which loses
    // nothing while the tests use only black, red and blue.
    for (const Cell& cell : result) {
        if (cell.is_unknown()) {
            text += '.';
        } else if (cell.is_blank()) {
            text += '-';
        } else if (cell.color == colors::red) {
            text += 'r';
        } else if (cell.color == colors::blue) {
            text += 'b';
        } else {
            text += 'X';
        }
    }
    return text;
}

// Clues written as text: "3 r1 b2" (a leading letter gives the colour, black otherwise).
ClueList clues_of(const std::string& text) {
    ClueList clues;
    // "3 r1 b2" gives a black 3, a red 1 and a blue 2; spaces only separate clues, and the letter
    // must come directly before its digits. An empty text gives an empty list, while "0" gives one
    // clue of length 0. The text may hold only spaces, digits, 'r' and 'b', since nothing else
    // moves pos forward.
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && text[pos] == ' ') {
            ++pos;
        }
        if (pos >= text.size()) {
            break;
        }
        Color color = colors::black;
        if (text[pos] == 'r' || text[pos] == 'b') {
            color = text[pos] == 'r' ? colors::red : colors::blue;
            ++pos;
        }
        int length = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            // Digits are gathered from the left, so "12" goes 0, 1, 12.
            length = length * 10 + (text[pos++] - '0');
        }
        clues.push_back(Clue{length, color});
    }
    return clues;
}

// A one-row puzzle holding the line under test.
Puzzle row_puzzle(const std::vector<Cell>& cells, const ClueList& clues) {
    Puzzle puzzle;
    puzzle.grid = PuzzleGrid(static_cast<uint32_t>(cells.size()), cells);
    puzzle.row_clues = {clues};
    // The column clues are only sized to the grid's width; their content is not set, because the
    // tests look at row 0 alone.
    puzzle.column_clues.resize(cells.size());
    return puzzle;
}

// Every valid placement by brute force over all starts, independent of Placement's own
// stepping: per block the smallest and largest start, or nothing when no placement exists.
struct Bounds {
    // While this is false no placement has been found, and the three members below are still empty
    // and must not be indexed.
    bool any = false;
    std::vector<int> min_start;
    std::vector<int> max_start;
    // Per cell, what every placement agrees on: unknown where two placements differ.
    LineResult agreed;
};

LineResult picture_of(const std::vector<Block>& blocks, const std::vector<int>& starts,
                      int length) {
    // Starting from an all-blank line means that gaps and both ends need no handling: whatever no
    // block paints over is blank in this placement.
    LineResult picture(static_cast<std::size_t>(length), Cell{CellState::BLANK, colors::black});
    for (std::size_t j = 0; j < blocks.size(); ++j) {
        for (int i = starts[j]; i < starts[j] + blocks[j].length; ++i) {
            picture[i] = Cell{CellState::FILLED, blocks[j].color};
        }
    }
    return picture;
}

// Places block k at each start that fits and recurses for the rest. On entry starts[0..k-1] are
// chosen, and the cells before from are covered by those blocks or serve as gaps; from is the
// first cell still open. Results gather in bounds over the whole recursion. The number of calls
// grows very fast with the length, so this suits only short lines.
void enumerate(const std::vector<Cell>& cells, const std::vector<Block>& blocks, std::size_t k,
               int from, std::vector<int>& starts, Bounds& bounds) {
    const int length = static_cast<int>(cells.size());
    if (k == blocks.size()) {
        // With the last block placed, the remaining cells must be blank, so a filled one among
        // them rules this placement out.
        for (int i = from; i < length; ++i) {
            if (cells[i].is_filled()) {
                return;
            }
        }
        const LineResult picture = picture_of(blocks, starts, length);
        // The first valid placement seeds the bounds. Running on into the loops below is harmless
        // then, as it is compared with itself.
        if (!bounds.any) {
            bounds.any = true;
            bounds.min_start = starts;
            bounds.max_start = starts;
            bounds.agreed = picture;
        }
        // A cell where two placements differ turns unknown and stays so, since a finished picture
        // holds only filled and blank cells. For a 1 on two open cells, "X-" and then "-X" leave
        // both unknown.
        for (int i = 0; i < length; ++i) {
            if (!same_appearance(bounds.agreed[i], picture[i])) {
                bounds.agreed[i] = Cell{CellState::UNKNOWN, colors::black};
            }
        }
        for (std::size_t j = 0; j < blocks.size(); ++j) {
            bounds.min_start[j] = std::min(bounds.min_start[j], starts[j]);
            bounds.max_start[j] = std::max(bounds.max_start[j], starts[j]);
        }
        return;
    }
    const Block& block = blocks[k];
    for (int s = from; s + block.length <= length; ++s) {
        // Leaving the loop, not just skipping this start, is right because later starts would
        // leave the same filled cell uncovered too. The test s > from keeps the check off the cell
        // before from, which the previous block or its gap already accounts for.
        if (s > from && cells[s - 1].is_filled()) {
            break; // the cell before s would stay uncovered
        }
        bool fits = true;
        for (int i = s; i < s + block.length; ++i) {
            if (cells[i].is_blank() || (cells[i].is_filled() && cells[i].color != block.color)) {
                fits = false;
            }
        }
        if (!fits) {
            continue;
        }
        // Blocks of different colours may touch; equal colours need one blank between them. At the
        // line's end, end + gap can reach length + 1, but a gap exists only when another block
        // follows, and that block's loop then does not run, so no cell outside the line is read.
        const int gap = k + 1 < blocks.size() && blocks[k + 1].color == block.color ? 1 : 0;
        const int end = s + block.length;
        if (gap && end < length && cells[end].is_filled()) {
            continue; // the gap cell must stay empty
        }
        // No undo is needed after the recursion: the next start overwrites this entry, and deeper
        // entries are written again before they are read.
        starts[k] = s;
        enumerate(cells, blocks, k + 1, end + gap, starts, bounds);
    }
}

// Only the length and colour of the blocks are used, not their start, so the result does not
// depend on where a Placement has put them.
Bounds brute_force(const std::vector<Cell>& cells, const std::vector<Block>& blocks) {
    Bounds bounds;
    std::vector<int> starts(blocks.size());
    enumerate(cells, blocks, 0, 0, starts, bounds);
    return bounds;
}

// The plain enumeration of every placement, kept as the reference for the complete deduction.
bool solve_by_enumeration(const PuzzleLine& line, LineResult& result) {
    Placement placement(line);
    if (!placement.make_leftmost()) {
        return false;
    }
    // The leftmost placement goes in first because next() moves on before the loop stores
    // anything. The vector keeps copies, since the one object is changed at each step.
    std::vector<Placement> placements{placement};
    while (placement.next()) {
        placements.push_back(placement);
    }
    LineSolver(line).deduce(placements, result);
    return true;
}

// A text stays empty when its deduction reports a contradiction, so it has a meaning only if the
// matching flag is true.
struct Deduction {
    bool simple_ok = false;
    std::string simple;
    bool complete_ok = false;
    std::string complete;
};

Deduction deduce(const std::string& cells, const std::string& clues) {
    Puzzle puzzle = row_puzzle(cells_of(cells), clues_of(clues));
    const LineSolver solver(PuzzleLine{&puzzle, 0, LineOrientation::ROW});
    Deduction d;
    LineResult result;
    d.simple_ok = solver.solve_simple(result);
    // The text must be taken here, because the complete deduction below writes into the same
    // result.
    if (d.simple_ok) {
        d.simple = text_of(result);
    }
    d.complete_ok = solver.solve_complete(result);
    if (d.complete_ok) {
        d.complete = text_of(result);
    }
    return d;
}

} // namespace

TEST(LineSolverTest, DeductionCases) {
    struct Case {
        const char* name;
        const char* cells;
        const char* clues;
        bool ok;
        const char* simple;
        const char* complete;
    };
    // The ok column holds for both deductions, so the simple one must find these contradictions as
    // well. A '.' in an expected text means nothing was deduced there, even if the cell was given.
    // For "2 2" on "...X..." the only placements are "XX-XX--" and "--XX-XX": they agree on cell 3
    // alone, but a different block covers it in each, so the simple text stays open.
    const Case cases[] = {
        {"zero clue blanks everything", "....", "0", true, "----", "----"},
        {"empty list is the zero clue", "..-", "", true, "---", "---"},
        {"overlap of one block", ".....", "3", true, "..X..", "..X.."},
        {"touching colours", "..", "r1 b1", true, "rb", "rb"},
        {"equal colours need a gap", "..", "1 1", false, "", ""},
        {"blank inside the only position", ".-.", "3", false, "", ""},
        {"two ones in four", "....", "1 1", true, "....", "...."},
        {"two ones in three", "...", "1 1", true, "X-X", "X-X"},
        {"satisfied line blanks the rest", ".X..X.", "1 1", true, "-X--X-", "-X--X-"},
        {"blue fixed between reds", ".....", "r2 b1 r2", true, "rrbrr", "rrbrr"},
        // The simple deduction works per block; the exact one sees that the two filled cells
        // belong to different blocks and must be apart.
        {"covered by different blocks", "..X.X..", "1 1 1", true, ".......", ".-X-X-."},
        {"a known cell repeats", "...X...", "2 2", true, ".......", "...X..."},
        {"one of two blocks always covers the middle", ".....", "2 1", true, ".X...", ".X..."},
        {"gap only between equal colours", "....", "r1 b1 b1", true, "rb-b", "rb-b"},
        {"ends fixed, middle blank", "X.....X", "2 2", true, "XX---XX", "XX---XX"},
        // A filled cell outside every block is a contradiction.
        {"filled cell before the only block", "X-..", "2", false, "", ""},
        {"filled cell after the last block", "..-X", "2", false, "", ""},
        {"empty line holding a filled cell", ".X.", "0", false, "", ""},
        {"filled cell of a colour no clue has", ".b..", "r2", false, "", ""},
    };
    for (const Case& c : cases) {
        const Deduction d = deduce(c.cells, c.clues);
        EXPECT_EQ(d.simple_ok, c.ok) << c.name;
        EXPECT_EQ(d.complete_ok, c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(d.simple, c.simple) << c.name;
            EXPECT_EQ(d.complete, c.complete) << c.name;
        }
    }
}

// Random short lines: the complete deduction finds exactly what every placement found by brute
// force agrees on, the per-block deduction from all placements never claims more, the leftmost and
// rightmost placements are the extreme starts, and the simple deduction never claims more.
TEST(LineSolverTest, AgreesWithEnumerationOnRandomLines) {
    // The seed is fixed, so a failing round number leads to the same line on the next run.
    std::mt19937 random(20240611);
    const Color palette[] = {colors::black, colors::red, colors::blue};
    int contradictory = 0;
    for (int round = 0; round < 20000; ++round) {
        const int length = 1 + static_cast<int>(random() % 12);
        const int colour_count = 1 + static_cast<int>(random() % 3);
        auto random_colour = [&] { return palette[random() % colour_count]; };

        // Clues from a random picture (mostly solvable) or entirely random.
        std::vector<Cell> picture(static_cast<std::size_t>(length));
        for (Cell& cell : picture) {
            cell = random() % 2 ? Cell{CellState::FILLED, random_colour()}
                                : Cell{CellState::BLANK, colors::black};
        }
        ClueList clues;
        if (random() % 4 != 0) {
            // The puzzle is built without clues; update_lines derives them from the picture, which
            // makes the picture itself a solution of these clues.
            Puzzle source = row_puzzle(picture, {});
            source.update_lines(true);
            clues = source.row_clues[0];
        } else {
            // Up to three clues of length 1 to 4 may not fit at all: three 4s of one colour need 4
            // + 1 + 4 + 1 + 4 = 14 cells, and the line has at most 12.
            const int count = static_cast<int>(random() % 4);
            for (int k = 0; k < count; ++k) {
                clues.push_back(Clue{1 + static_cast<int>(random() % 4), random_colour()});
            }
            if (clues.empty()) {
                clues.push_back(Clue{});
            }
        }
        // Known cells: some from the picture, some noise.
        std::vector<Cell> cells(static_cast<std::size_t>(length));
        for (int i = 0; i < length; ++i) {
            // Rolls 0 to 2 copy the picture, 3 fills a cell with a random colour, 4 blanks it, and
            // 5 to 9 leave it unknown. Only rolls 3 and 4 can contradict clues taken from the
            // picture.
            const unsigned roll = random() % 10;
            if (roll < 3) {
                cells[i] = picture[i];
            } else if (roll == 3) {
                cells[i] = Cell{CellState::FILLED, random_colour()};
            } else if (roll == 4) {
                cells[i] = Cell{CellState::BLANK, colors::red}; // a stale colour
            }
        }

        Puzzle puzzle = row_puzzle(cells, clues);
        const PuzzleLine line{&puzzle, 0, LineOrientation::ROW};
        const LineSolver solver(line);
        LineResult complete;
        LineResult enumerated;
        LineResult simple;
        const bool complete_ok = solver.solve_complete(complete);
        const bool enumerated_ok = solve_by_enumeration(line, enumerated);
        const bool simple_ok = solver.solve_simple(simple);
        const Bounds bounds = brute_force(cells, Placement(line).blocks());

        SCOPED_TRACE("round " + std::to_string(round));
        // Brute force decides whether the line is solvable, and all three deductions must agree
        // with it. The results are compared only for solvable lines.
        ASSERT_EQ(complete_ok, bounds.any);
        ASSERT_EQ(enumerated_ok, bounds.any);
        ASSERT_EQ(simple_ok, bounds.any);
        if (!bounds.any) {
            ++contradictory;
            continue;
        }
        // The complete deduction must match in both directions, missing nothing and adding
        // nothing. The enumerated and simple results are checked only where they claim a cell, so
        // they may know less.
        ASSERT_EQ(text_of(complete), text_of(bounds.agreed));
        for (int i = 0; i < length; ++i) {
            if (!enumerated[i].is_unknown()) {
                ASSERT_TRUE(same_appearance(enumerated[i], complete[i])) << "cell " << i;
            }
        }

        Placement leftmost(line);
        Placement rightmost(line);
        ASSERT_TRUE(leftmost.make_leftmost());
        ASSERT_TRUE(rightmost.make_rightmost());
        // The smallest starts of all blocks must occur together in one placement, and so must the
        // largest ones; comparing block by block with the separate minima and maxima tests just
        // that.
        for (std::size_t k = 0; k < bounds.min_start.size(); ++k) {
            ASSERT_EQ(leftmost.blocks()[k].start, bounds.min_start[k]);
            ASSERT_EQ(rightmost.blocks()[k].start, bounds.max_start[k]);
        }
        for (int i = 0; i < length; ++i) {
            if (!simple[i].is_unknown()) {
                ASSERT_TRUE(same_appearance(simple[i], complete[i])) << "cell " << i;
            }
        }
    }
    EXPECT_GT(contradictory, 1000); // the noise produces contradictions as well
}

// The count comes from 48 blanks leaving 49 slots for 12 single cells: 49 choose 12 is about 9.2 ×
// 10^10. Collecting placements one by one is therefore out of the question, and the expected texts
// below are reasoned by hand.
TEST(LineSolverTest, CompleteDeductionHandlesLinesWithAstronomicallyManyPlacements) {
    // Twelve 1-clues on 60 cells have about 10^11 placements.
    Puzzle puzzle = row_puzzle(std::vector<Cell>(60), clues_of("1 1 1 1 1 1 1 1 1 1 1 1"));
    puzzle.grid.set(30, 0, Cell{CellState::FILLED, colors::black});
    puzzle.grid.set(31, 0, Cell{CellState::BLANK, colors::black});
    const LineSolver solver(PuzzleLine{&puzzle, 0, LineOrientation::ROW});
    LineResult complete;
    LineResult simple;
    ASSERT_TRUE(solver.solve_complete(complete));
    ASSERT_TRUE(solver.solve_simple(simple));
    // A filled single-cell block has blank neighbours, whichever block it is.
    EXPECT_EQ(text_of(complete).substr(28, 5), ".-X-.");
    // The filled cell 30 may belong to the first block, with the others at 39, 41 and so on to 59,
    // or to the last, with the others at 0, 2 and so on to 20. No block is tied to it, so a
    // deduction working per block says nothing about cells 28 to 32.
    EXPECT_EQ(text_of(simple).substr(28, 5), ".....");
    // No clue is red, so this cell makes the line unsolvable. The solver was built before the
    // change and must read the puzzle's current cells when it solves.
    puzzle.grid.set(59, 0, Cell{CellState::FILLED, colors::red});
    EXPECT_FALSE(solver.solve_complete(complete));
}

TEST(LineSolverTest, ClueStatesFollowTheCells) {
    struct Case {
        const char* name;
        const char* cells;
        const char* clues;
        bool satisfied;
        std::vector<ClueState> states;
    };
    using S = ClueState;
    // The flag concerns the whole line and the states its single clues, and the two can differ.
    // Unknown cells do not stop a line from being satisfied, yet a zero clue stays PLAIN until the
    // cells are all blank. In "X..." the 3 can only start at cell 0, but it stays PLAIN while its
    // other two cells are unknown.
    const std::vector<Case> cases = {
        {"zero clue, all blank", "---", "0", true, {S::SATISFIED}},
        {"zero clue, unknown cells", "-.-", "0", true, {S::PLAIN}},
        {"zero clue, a filled cell", "-X.", "0", false, {S::PLAIN}},
        {"satisfied with unknowns left", ".X..XX", "1 2", true, {S::SATISFIED, S::SATISFIED}},
        {"contradiction", "XXX", "1", false, {S::CONFLICT}},
        // A run of the first clue's length at the line's start is that clue's block.
        {"edge block, open neighbour", "XX..", "2 1", false, {S::SATISFIED, S::PLAIN}},
        {"inner block, open neighbours", ".XX..", "2 1", false, {S::PLAIN, S::PLAIN}},
        {"fixed block, blank neighbour", "XX-.", "2 1", false, {S::SATISFIED, S::PLAIN}},
        {"neighbour block of another colour closes",
         "rrb..",
         "r2 b2",
         false,
         {S::SATISFIED, S::PLAIN}},
        {"fixed but not yet filled", "X...", "3", false, {S::PLAIN}},
    };
    for (const Case& c : cases) {
        Puzzle puzzle = row_puzzle(cells_of(c.cells), clues_of(c.clues));
        const PuzzleLine line{&puzzle, 0, LineOrientation::ROW};
        // Starting with two wrong entries shows that find_clue_states replaces old content and
        // also fits the size: cases with one clue expect a list of exactly one state.
        std::vector<ClueState> states{ClueState::CONFLICT, ClueState::CONFLICT};
        find_clue_states(line, states);
        EXPECT_EQ(states, c.states) << c.name;
        EXPECT_EQ(c.satisfied, line.is_satisfied()) << c.name;
    }
}

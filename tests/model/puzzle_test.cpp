// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/puzzle.hpp"
#include "model/puzzle_line.hpp"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

// Checks how a puzzle keeps its cells, clues, solved lines and palette in step. Changing a cell
// only marks its row and column as dirty; update_lines later works through the marked lines. Its
// flag decides whether the clues are rewritten from the cells (true) or kept as loaded while the
// solved sets are brought up to date (false). The tests therefore change cells first, then call
// update_lines, then look at clues or solved lines. The last test views single rows and columns
// through PuzzleLine.
const ClueList zero_clue{Clue{0, colors::black}};

Clue clue(int length, Color color = colors::black) {
    return Clue{length, color};
}

// A puzzle of the given size whose clues are the file's, cells unknown.
Puzzle puzzle_with_clues(int width, int height, std::vector<ClueList> rows,
                         std::vector<ClueList> columns) {
    Puzzle puzzle;
    puzzle.grid = PuzzleGrid(width, height);
    puzzle.row_clues = std::move(rows);
    puzzle.column_clues = std::move(columns);
    // Assigning the grid and the clue lists directly bypasses the marking that set_filled and its
    // like do. Without this call update_lines would not know that these lines need a check.
    puzzle.mark_all_dirty();
    return puzzle;
}

// Keeps the palette's order, so comparing the result checks the order as well as the names.
std::vector<std::string> names(const ColorPalette& palette) {
    std::vector<std::string> result;
    for (const PaletteEntry& entry : palette) {
        result.push_back(entry.name);
    }
    return result;
}

} // namespace

TEST(PuzzleTest, NewPuzzleFromPalette) {
    const Puzzle puzzle(default_multicolor_palette());
    EXPECT_EQ(puzzle.width(), 10);
    EXPECT_EQ(puzzle.height(), 10);
    ASSERT_EQ(puzzle.row_clues.size(), 10u);
    ASSERT_EQ(puzzle.column_clues.size(), 10u);
    // A line without filled cells has one clue of length 0, not an empty list.
    for (const ClueList& clues : puzzle.row_clues) {
        EXPECT_EQ(clues, zero_clue);
    }
    EXPECT_TRUE(puzzle.dirty_rows.empty() && puzzle.dirty_columns.empty());
    EXPECT_TRUE(puzzle.solved_rows.empty() && puzzle.solved_columns.empty());
    EXPECT_EQ(puzzle.palette, default_multicolor_palette());

    const Puzzle empty;
    EXPECT_EQ(empty.width(), 0);
    EXPECT_EQ(empty.palette, default_palette());
}

TEST(PuzzleTest, CellChangesMarkLinesAndRecomputeUpdatesClues) {
    Puzzle puzzle(default_multicolor_palette());
    puzzle.set_filled(3, 7, colors::red);
    // The column comes first in the arguments: (3, 7) is column 3 of row 7, and no other line is
    // marked.
    EXPECT_EQ(puzzle.dirty_rows, (std::set<int>{7}));
    EXPECT_EQ(puzzle.dirty_columns, (std::set<int>{3}));
    // Recomputing uses up the marks. The single red cell gives its row and its column one red clue
    // of length 1 each.
    puzzle.update_lines(true);
    EXPECT_EQ(puzzle.row_clues[7], (ClueList{clue(1, colors::red)}));
    EXPECT_EQ(puzzle.column_clues[3], (ClueList{clue(1, colors::red)}));
    EXPECT_TRUE(puzzle.dirty_rows.empty() && puzzle.dirty_columns.empty());

    puzzle.set_blank(3, 7);
    EXPECT_EQ(puzzle.grid.at(3, 7).color, colors::red); // blank keeps the colour
    puzzle.set_unknown(3, 7);
    EXPECT_EQ(puzzle.grid.at(3, 7).state, CellState::UNKNOWN);
}

TEST(PuzzleTest, CellChangesOutsideTheGridThrowAndChangeNothing) {
    Puzzle puzzle(default_palette());
    // Makes sure no line is marked beforehand, so that a mark left by a refused change would show
    // at the end.
    puzzle.update_lines(true);
    // (10, 0) would address the cell (0, 1) through the grid's index alone.
    EXPECT_THROW(puzzle.set_filled(10, 0, colors::black), std::out_of_range);
    EXPECT_THROW(puzzle.set_blank(0, 10), std::out_of_range);
    EXPECT_THROW(puzzle.set_unknown(-1, 3), std::out_of_range);
    // In a grid 10 wide, (10, 0) and (0, 1) share index 10, so a write that slipped past the
    // bounds check would show in this cell.
    EXPECT_EQ(puzzle.grid.at(0, 1).state, CellState::UNKNOWN);
    EXPECT_TRUE(puzzle.dirty_rows.empty() && puzzle.dirty_columns.empty());
}

TEST(PuzzleTest, CheckModeMaintainsSolvedLines) {
    // One row of two cells, so each column is one cell high. The first fill completes column 0,
    // while the row has only 1 of its 2 cells and stays unsolved.
    Puzzle puzzle = puzzle_with_clues(2, 1, {{clue(2)}}, {{clue(1)}, {clue(1)}});
    puzzle.set_filled(0, 0, colors::black);
    puzzle.update_lines(false);
    EXPECT_TRUE(puzzle.solved_rows.empty());
    EXPECT_EQ(puzzle.solved_columns, (std::set<int>{0}));
    EXPECT_FALSE(puzzle.is_solved());
    puzzle.set_filled(1, 0, colors::black);
    puzzle.update_lines(false);
    EXPECT_EQ(puzzle.solved_rows, (std::set<int>{0}));
    EXPECT_TRUE(puzzle.is_solved());
    // Clues stay as loaded in check mode.
    EXPECT_EQ(puzzle.row_clues[0], (ClueList{clue(2)}));
    // A solved line does not stay solved for good: emptying the cell marks its lines again, and
    // the next check takes row 0 out of the set.
    puzzle.set_unknown(1, 0);
    puzzle.update_lines(false);
    EXPECT_TRUE(puzzle.solved_rows.empty());
    EXPECT_FALSE(puzzle.is_solved());
}

TEST(PuzzleTest, ShiftMovesCellsAndLosesTheEdge) {
    Puzzle puzzle = puzzle_with_clues(3, 1, {}, {});
    puzzle.set_filled(0, 0, colors::black);
    puzzle.set_filled(2, 0, colors::red);
    // Drops the marks of the setup and of the two fills, so that those found below come from the
    // shift alone.
    puzzle.dirty_rows.clear();
    puzzle.dirty_columns.clear();
    // Black moves from column 0 to 1. Red would land in column 3, outside the grid, and is lost;
    // it does not wrap round to column 0.
    puzzle.shift(1, 0);
    EXPECT_EQ(puzzle.grid.at(0, 0), Cell{});
    EXPECT_EQ(puzzle.grid.at(1, 0), (Cell{CellState::FILLED, colors::black}));
    EXPECT_EQ(puzzle.grid.at(2, 0), Cell{});
    EXPECT_EQ(puzzle.dirty_columns, (std::set<int>{0, 1, 2}));

    Puzzle column = puzzle_with_clues(1, 3, {}, {});
    column.set_filled(0, 1, colors::black);
    // A negative second argument moves the cells up: row 1 goes to row 0.
    column.shift(0, -1);
    EXPECT_TRUE(column.grid.at(0, 0).is_filled());
    EXPECT_FALSE(column.grid.at(0, 1).is_filled());
}

TEST(PuzzleTest, ResizeKeepsTopLeftAndRebuildsClues) {
    Puzzle puzzle = puzzle_with_clues(3, 3, {}, {});
    for (int i = 0; i < 9; ++i) {
        // Walks the grid row by row: i = 5 gives column 2 of row 1.
        puzzle.set_filled(i % 3, i / 3, colors::black);
    }
    puzzle.update_lines(false);
    puzzle.resize(2, 2);
    EXPECT_EQ(puzzle.width(), 2);
    EXPECT_EQ(puzzle.height(), 2);
    // The clue lists were empty at the start, so these clues can only come from the cells kept:
    // two filled cells in each row make one clue of 2.
    EXPECT_EQ(puzzle.row_clues, (std::vector<ClueList>(2, ClueList{clue(2)})));
    EXPECT_TRUE(puzzle.solved_rows.empty() && puzzle.dirty_rows.empty());

    puzzle.resize(4, 4);
    // The two cells kept in row 0 still make a 2 in the wider row, while row 3 is new, holds
    // unknown cells and so gets the zero clue.
    EXPECT_EQ(puzzle.row_clues[0], (ClueList{clue(2)}));
    EXPECT_EQ(puzzle.row_clues[3], zero_clue);
    EXPECT_EQ(puzzle.column_clues.size(), 4u);
    EXPECT_EQ(puzzle.grid.at(3, 3), Cell{});
}

TEST(PuzzleTest, RestoreSameSizeKeepsCluesOtherSizeRebuilds) {
    Puzzle puzzle = puzzle_with_clues(2, 1, {{clue(2)}}, {{clue(1)}, {clue(1)}});
    puzzle.set_filled(0, 0, colors::black);
    const GridSnapshot half = puzzle.grid.snapshot();
    puzzle.set_filled(1, 0, colors::black);
    puzzle.update_lines(false);

    // The snapshot has the puzzle's present size, so the loaded clues must survive. Rebuilding
    // them from the half-filled row would turn the 2 into a 1.
    puzzle.restore(half);
    EXPECT_EQ(puzzle.grid.snapshot(), half);
    EXPECT_EQ(puzzle.row_clues[0], (ClueList{clue(2)}));
    // Only the lines through the cell that changed back need checking.
    EXPECT_EQ(puzzle.dirty_rows, (std::set<int>{0}));
    EXPECT_EQ(puzzle.dirty_columns, (std::set<int>{1}));
    puzzle.update_lines(false);
    EXPECT_EQ(puzzle.row_clues[0], (ClueList{clue(2)}));
    EXPECT_TRUE(puzzle.solved_rows.empty()) << "and checking them brings the solved rows back";
    puzzle.restore(half);
    EXPECT_TRUE(puzzle.dirty_rows.empty()) << "restoring the cells already there changes nothing";

    puzzle.set_filled(1, 0, colors::black);
    puzzle.update_lines(false);
    GridSnapshot short_runs = half;
    // The snapshot has two runs, the filled cell and the unknown one. Keeping the first leaves (1,
    // 0) without any data.
    short_runs.runs.resize(1);
    puzzle.restore(short_runs);
    EXPECT_EQ(puzzle.grid.at(1, 0), Cell{}) << "cells the runs leave out become unknown";
    EXPECT_EQ(puzzle.dirty_columns, (std::set<int>{1}));
    puzzle.update_lines(false);

    PuzzleGrid bigger(3, 2);
    bigger.set(2, 1, Cell{CellState::FILLED, colors::red});
    puzzle.restore(bigger.snapshot());
    EXPECT_EQ(puzzle.width(), 3);
    EXPECT_EQ(puzzle.height(), 2);
    EXPECT_EQ(puzzle.row_clues[1], (ClueList{clue(1, colors::red)}));
    EXPECT_EQ(puzzle.column_clues.size(), 3u);
    // After a restore to another size the rows stay marked although their clues were just rebuilt,
    // whereas resize leaves no row marked.
    EXPECT_EQ(puzzle.dirty_rows, (std::set<int>{0, 1}));
}

// What draws the grid redraws when the revision moves, so every change of the cells must
// move it, and a change to what is already there need not.
TEST(PuzzleTest, EveryChangeOfTheCellsTakesANewRevision) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*change)(Puzzle&);
    };
    const Case cases[] = {
        {"set_filled", [](Puzzle& p) { p.set_filled(1, 1, colors::red); }},
        {"set_blank", [](Puzzle& p) { p.set_blank(0, 0); }},
        {"set_unknown", [](Puzzle& p) { p.set_unknown(2, 0); }},
        {"clear_cells", [](Puzzle& p) { p.clear_cells(); }},
        {"shift", [](Puzzle& p) { p.shift(1, 0); }},
        {"resize", [](Puzzle& p) { p.resize(4, 2); }},
        {"restore, same size", [](Puzzle& p) { p.restore(PuzzleGrid(3, 2).snapshot()); }},
        {"restore, other size", [](Puzzle& p) { p.restore(PuzzleGrid(2, 2).snapshot()); }},
        {"grid replaced", [](Puzzle& p) { p.grid = PuzzleGrid(3, 2); }},
    };
    for (const Case& c : cases) {
        Puzzle puzzle = puzzle_with_clues(3, 2, {{}, {}}, {{}, {}, {}});
        // This filled cell gives set_unknown, clear_cells, shift and the restore of the same size
        // something to change. On a grid of unknown cells they would alter nothing, and the
        // revision would be free to stay.
        puzzle.set_filled(2, 0, colors::black);
        const uint64_t before = puzzle.grid.revision();
        c.change(puzzle);
        EXPECT_NE(puzzle.grid.revision(), before) << c.name;
    }

    Puzzle puzzle = puzzle_with_clues(3, 2, {{}, {}}, {{}, {}, {}});
    puzzle.set_filled(2, 0, colors::black);
    const uint64_t before = puzzle.grid.revision();
    puzzle.set_filled(2, 0, colors::black);
    puzzle.restore(puzzle.grid.snapshot());
    EXPECT_EQ(puzzle.grid.revision(), before) << "nothing changed";
}

TEST(PuzzleTest, RemoveUnusedColorsLooksAtRowCluesOnly) {
    Puzzle puzzle(default_multicolor_palette());
    // With two rows left, two red cells are enough to give each row a red clue.
    puzzle.resize(2, 2);
    puzzle.set_filled(0, 0, colors::red);
    puzzle.set_filled(1, 1, colors::red);
    puzzle.update_lines(true);
    Puzzle all_rows_red = puzzle;
    all_rows_red.remove_unused_colors();
    // The background stays although no clue names it.
    EXPECT_EQ(names(all_rows_red.palette), (std::vector<std::string>{"red", "background"}));

    // The zero clue carries black, so a row without filled cells counts as a use of black. With
    // (1, 1) emptied, row 1 keeps black in the palette; in the first half both rows were red and
    // black went.
    puzzle.set_unknown(1, 1);
    puzzle.update_lines(true);
    // Set after update_lines, which would otherwise be free to overwrite it with a clue computed
    // from the cells.
    puzzle.column_clues[1] = {clue(1, colors::blue)}; // columns are not consulted
    puzzle.remove_unused_colors();
    EXPECT_EQ(names(puzzle.palette), (std::vector<std::string>{"black", "red", "background"}));
}

TEST(PuzzleTest, PropertyLookupIsExact) {
    Puzzle puzzle;
    puzzle.properties["title"] = "Dogs";
    EXPECT_EQ(puzzle.property("title"), "Dogs");
    EXPECT_FALSE(puzzle.property("Title").has_value());
}

TEST(PuzzleTest, ClearCellsResetsColoursToo) {
    Puzzle puzzle(default_multicolor_palette());
    puzzle.set_filled(1, 1, colors::red);
    // Blanking keeps the red in the cell, which gives clear_cells a leftover colour to reset.
    // Comparing with Cell{} then covers both state and colour.
    puzzle.set_blank(1, 1);
    puzzle.update_lines(true);
    puzzle.clear_cells();
    EXPECT_EQ(puzzle.grid.at(1, 1), Cell{});
    // The earlier marks were used up by update_lines, so these ten come from clear_cells, which
    // marks more than the one row that was painted.
    EXPECT_EQ(puzzle.dirty_rows.size(), 10u);
}

TEST(PuzzleLineTest, AddressesRowsAndColumns) {
    Puzzle puzzle = puzzle_with_clues(3, 2, {{clue(1)}, {clue(3)}}, {{}, {}, {}});
    const PuzzleLine row{&puzzle, 1, LineOrientation::ROW};
    const PuzzleLine column{&puzzle, 2, LineOrientation::COLUMN};
    EXPECT_EQ(row.length(), 3);
    EXPECT_EQ(column.length(), 2);
    // Row 1 and column 2 cross at (2, 1), which is position 2 along the row and position 1 down
    // the column. Equal addresses show that a line reaches the puzzle's own cells and not copies.
    EXPECT_EQ(&row.cell(2), &puzzle.grid.at(2, 1));
    EXPECT_EQ(&column.cell(1), &puzzle.grid.at(2, 1));
    EXPECT_EQ(row.clues(), (ClueList{clue(3)}));
    // A line can be made with an index past the last row; the error comes when its clues are asked
    // for.
    EXPECT_THROW((PuzzleLine{&puzzle, 2, LineOrientation::ROW}.clues()), std::out_of_range);
    for (int x = 0; x < 3; ++x) {
        puzzle.set_filled(x, 1, colors::black);
    }
    // The lines were made before the cells were filled and need no update_lines: they compare the
    // puzzle's present cells with its clues.
    EXPECT_TRUE(row.is_satisfied());
    EXPECT_FALSE(column.is_satisfied()); // column 2 has an empty list and a filled cell
}

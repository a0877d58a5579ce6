// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/format_errors.hpp"
#include "formats/grid_text.hpp"

#include <gtest/gtest.h>
#include <sstream>

namespace {

// Exercises the text form of a grid, rows of cell symbols between bars, at two levels. The block
// functions carry their own colour lines, while read_grid and write_grid are handed a palette. Bad
// input gives InvalidPuzzleFile, whereas writing a colour the palette lacks is the caller's error
// and gives std::logic_error.
const Color red{255, 0, 0};
const Color blue{0, 0, 255};

// The height follows from the cell count: six cells at width 3 make two rows.
PuzzleGrid grid_of(uint32_t width, std::initializer_list<Cell> cells) {
    return PuzzleGrid(width, cells);
}

PuzzleGrid read_block(const std::string& text) {
    std::istringstream in(text);
    PuzzleGrid grid;
    read_grid_block(in, grid);
    return grid;
}

} // namespace

TEST(GridBlock, WritesOwnPaletteThenRows) {
    std::ostringstream out;
    write_grid_block(out, grid_of(2, {{CellState::FILLED, red}, {CellState::BLANK, {}}}));
    // Red is given the symbol 0 in the block's own palette, and the blank cell becomes a space.
    EXPECT_EQ(out.str(), "0=FF0000\n|0 |\n");

    std::ostringstream empty;
    write_grid_block(empty, PuzzleGrid());
    EXPECT_EQ(empty.str(), "");
}

TEST(GridBlock, ReadsColourLinesWithOrWithoutHash) {
    // X needs no colour line and reads as black, '.' is unknown, and 0 takes the colour defined
    // above the row.
    PuzzleGrid grid = read_block("0=#FF0000\n|0.X|\n");
    ASSERT_EQ(grid.width(), 3u);
    ASSERT_EQ(grid.height(), 1u);
    EXPECT_EQ(grid.cells()[0], (Cell{CellState::FILLED, red}));
    EXPECT_TRUE(grid.cells()[1].is_unknown());
    EXPECT_EQ(grid.cells()[2], (Cell{CellState::FILLED, Color{0, 0, 0}}));
}

TEST(GridBlock, RoundTripsStatesAndColours) {
    // Stale colours of unknown and blank cells are not kept; the states and filled colours are.
    PuzzleGrid grid = grid_of(3, {{CellState::FILLED, red},
                                  {CellState::FILLED, blue},
                                  {CellState::UNKNOWN, {}},
                                  {CellState::BLANK, {}},
                                  {CellState::FILLED, Color{0, 0, 0}},
                                  {CellState::FILLED, red}});
    std::ostringstream out;
    write_grid_block(out, grid);
    // The blank line ends the block, so the text after it must not affect the grid.
    EXPECT_EQ(read_block(out.str() + "\nrest\n"), grid);
}

TEST(GridText, RejectsUnevenRowsAndOversizedGrids) {
    std::istringstream uneven("|..|\n|...|\n");
    PuzzleGrid grid;
    try {
        read_grid(uneven, grid, default_palette());
        FAIL() << "uneven rows were accepted";
    } catch (const InvalidPuzzleFile& error) {
        EXPECT_STREQ(error.what(), "::read_grid: invalid puzzle state");
    }

    // One cell over the limit of 1024; the loop below does the same for the height.
    std::istringstream wide("|" + std::string(1025, 'X') + "|\n");
    EXPECT_THROW(read_grid(wide, grid, default_palette()), InvalidPuzzleFile);
    std::string tall;
    for (int i = 0; i < 1025; ++i) {
        tall += "|X|\n";
    }
    std::istringstream tall_in(tall);
    EXPECT_THROW(read_grid(tall_in, grid, default_palette()), InvalidPuzzleFile);
}

TEST(GridText, ColourMissingFromPaletteIsALogicError) {
    std::ostringstream out;
    try {
        write_grid(out, grid_of(1, {{CellState::FILLED, red}}), default_palette());
        FAIL() << "red was written without a symbol";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "::write_grid: color not found in palette");
    }
}

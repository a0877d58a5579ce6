// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl+arrow: to the next stretch of unknown cells, else the next block, else the line's end.
#include "model/puzzle_grid.hpp"
#include "play/cursor_jump.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// One line of cells: '.' unknown, 'x' blank, '#' filled black, 'r' filled red.
std::vector<Cell> cells_of(const std::string& line) {
    std::vector<Cell> cells;
    for (char c : line) {
        Cell cell;
        cell.state = c == '.'   ? CellState::UNKNOWN
                     : c == 'x' ? CellState::BLANK
                                : CellState::FILLED;
        cell.color = c == 'r' ? Color{200, 0, 0} : Color{0, 0, 0};
        cells.push_back(cell);
    }
    return cells;
}

TEST(CursorJump, GoesToTheNextUnknownStretchThenTheNextBlockThenTheEnd) {
    const struct {
        const char* line;
        int from;
        int step;
        int to;
        const char* why;
    } cases[] = {
        {"##..x..", 0, 1, 2, "from a known cell to the unknown right after the block"},
        {"..#x..", 0, 1, 4, "the stretch the cursor stands in is skipped"},
        {"x...", 1, 1, 3, "inside the last unknown stretch, no block ahead: the line's end"},
        {"##x##x..", 6, -1, 4, "leftwards, nothing unknown ahead: the next block's near end"},
        {"#.##x#", 0, 1, 1, "an unknown cell next to the cursor"},
        {"##x#rx", 0, 1, 3, "solved ahead: the next block"},
        {"##x#rx", 3, 1, 4, "a block of another colour starts a block"},
        {"##x##", 3, 1, 4, "inside the last block: the line's end"},
        {"##x##", 4, 1, 4, "at the end it stays"},
        {"..", 0, -1, 0, "at the start going left it stays"},
    };
    for (const auto& c : cases) {
        const std::string line = c.line;
        const int length = static_cast<int>(line.size());
        const PuzzleGrid row(static_cast<uint32_t>(length), cells_of(line));
        EXPECT_EQ(cursor_jump_target(row, {c.from, 0}, c.step, 0), (GridPoint{c.to, 0}))
            << c.why << ": " << line;
        // The same line as a column, walked with Up and Down.
        const PuzzleGrid column(1, cells_of(line));
        EXPECT_EQ(cursor_jump_target(column, {0, c.from}, 0, c.step), (GridPoint{0, c.to}))
            << c.why << " (column): " << line;
    }
}

} // namespace

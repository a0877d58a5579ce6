// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/cell.hpp"
#include "model/color.hpp"
#include "model/puzzle_line.hpp"

#include <vector>

// One clue placed on a line, covering [start, end()).
struct Block {
    int start = 0;
    int length = 0;
    Color color;

    int end() const { return start + length; }

    friend bool operator==(const Block&, const Block&) = default;
};

// One arrangement of all clue blocks of a line, first clue first. Consecutive blocks of equal
// colour need a cell between them; blocks of different colours may touch. The single zero
// clue gives no blocks. The line's cells are read once, when the placement is built, so the
// grid must not change while the placement is in use.
class Placement {
public:
    explicit Placement(const PuzzleLine& line);

    // Block k lies inside the line and covers no blank cell and no filled cell of another colour.
    bool fits(int k) const;
    // Every block fits and no filled cell lies outside all blocks.
    bool is_valid() const;

    // Move block k by one cell, pushing its neighbours; neither checks fits.
    bool shift_right(int k);
    bool shift_left(int k);

    // The arrangement as far left (right) as the known cells allow; false when no valid
    // arrangement exists, including when a filled cell would stay outside every block.
    bool make_leftmost();
    bool make_rightmost();

    // Move block k to its next fitting position short of block k + 1.
    bool advance(int k);
    // The next valid placement, last block fastest.
    bool next();

    const std::vector<Block>& blocks() const { return blocks_; }
    std::vector<Block>& blocks() { return blocks_; }
    const PuzzleLine& line() const { return line_; }

private:
    bool needs_gap(int k) const;
    // The furthest block that shift_right(k) / shift_left(k) moves along with block k.
    int last_block_pushed_right(int k) const;
    int last_block_pushed_left(int k) const;
    bool filled_outside_blocks() const;

    bool cell_filled(int i) const { return cells_[i].state == CellState::FILLED; }

    std::vector<Block> blocks_;
    PuzzleLine line_;
    std::vector<Cell> cells_;
};

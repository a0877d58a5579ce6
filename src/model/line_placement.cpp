// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/line_placement.hpp"

#include "model/clues.hpp"

// Arranges the blocks of one line's clues over its known cells and walks through the valid
// arrangements. The constructor copies the cells and leaves every block at start 0, so
// make_leftmost, make_rightmost or starts written through blocks() must come before the other
// calls mean anything. The first two pack the blocks greedily towards one end, then scan back and
// shift blocks until the filled cells are covered. next() steps on from such a placement through
// advance, and is_valid has the last word in all three.
Placement::Placement(const PuzzleLine& line) : line_(line) {
    const int length = line.length();
    cells_.reserve(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) {
        cells_.push_back(line.cell(i));
    }
    const ClueList& clues = line.clues();
    if (is_empty_line_clues(clues)) {
        return;
    }
    blocks_.reserve(clues.size());
    for (const Clue& clue : clues) {
        blocks_.push_back(Block{0, clue.length, clue.color});
    }
}

// Reads the right neighbour, so k must not be the last block.
bool Placement::needs_gap(int k) const {
    return blocks_[k].color == blocks_[k + 1].color;
}

bool Placement::fits(int k) const {
    const Block& block = blocks_[k];
    const int length = static_cast<int>(cells_.size());
    // Bounds come first because the loop indexes cells_ with the block's range. Unknown cells
    // pass.
    if (block.length < 0 || block.start < 0 || block.end() > length) {
        return false;
    }
    for (int i = block.start; i < block.end(); ++i) {
        const Cell& cell = cells_[i];
        if (cell.is_blank() || (cell.is_filled() && cell.color != block.color)) {
            return false;
        }
    }
    return true;
}

// One pass whose block index only moves forward, so the blocks must stand in order. With blocks
// [0, 2) and [4, 6), cell 2 moves next_block to the second, which starts later: a filled cell 2 is
// uncovered.
bool Placement::filled_outside_blocks() const {
    const int length = static_cast<int>(cells_.size());
    std::size_t next_block = 0;
    for (int i = 0; i < length; ++i) {
        while (next_block < blocks_.size() && blocks_[next_block].end() <= i) {
            ++next_block;
        }
        const bool covered = next_block < blocks_.size() && blocks_[next_block].start <= i;
        if (!covered && cell_filled(i)) {
            return true;
        }
    }
    return false;
}

// Overlaps and gaps are not tested here; the methods that move blocks keep them.
bool Placement::is_valid() const {
    for (int k = 0; k < static_cast<int>(blocks_.size()); ++k) {
        if (!fits(k)) {
            return false;
        }
    }
    return !filled_outside_blocks();
}

bool Placement::shift_right(int k) {
    const int last = static_cast<int>(blocks_.size()) - 1;
    if (k == last) {
        if (blocks_[k].end() >= static_cast<int>(cells_.size())) {
            return false;
        }
        ++blocks_[k].start;
        return true;
    }
    const Block& block = blocks_[k];
    const Block& following = blocks_[k + 1];
    if ((needs_gap(k) && block.end() + 1 >= following.start) || block.end() >= following.start) {
        // The push runs before this block moves, and starts change only once the last block in the
        // chain has found room, so a false result leaves all blocks in place. Equal colours at [0,
        // 2) and [3, 5) in 6 cells become [1, 3) and [4, 6); the next shift fails.
        if (!shift_right(k + 1)) {
            return false;
        }
    }
    ++blocks_[k].start;
    return true;
}

bool Placement::shift_left(int k) {
    if (k == 0) {
        if (blocks_[0].start <= 0) {
            return false;
        }
        --blocks_[0].start;
        return true;
    }
    const Block& previous = blocks_[k - 1];
    const Block& block = blocks_[k];
    if ((needs_gap(k - 1) && previous.end() + 1 >= block.start) || previous.end() >= block.start) {
        if (!shift_left(k - 1)) {
            return false;
        }
    }
    --blocks_[k].start;
    return true;
}

int Placement::last_block_pushed_right(int k) const {
    const int last = static_cast<int>(blocks_.size()) - 1;
    while (k != last && ((needs_gap(k) && blocks_[k].end() + 1 >= blocks_[k + 1].start) ||
                         blocks_[k].end() >= blocks_[k + 1].start)) {
        ++k;
    }
    return k;
}

int Placement::last_block_pushed_left(int k) const {
    while (k != 0 && ((needs_gap(k - 1) && blocks_[k - 1].end() + 1 >= blocks_[k].start) ||
                      blocks_[k - 1].end() >= blocks_[k].start)) {
        --k;
    }
    return k;
}

bool Placement::make_leftmost() {
    const int length = static_cast<int>(cells_.size());
    const int count = static_cast<int>(blocks_.size());
    int pos = 0;
    for (int k = 0; k < count; ++k) {
        blocks_[k].start = pos;
        while (!fits(k)) {
            ++blocks_[k].start;
            if (blocks_[k].end() > length) {
                return false;
            }
        }
        // After a block [0, 2), the next one starts at 3 if it has the same colour, otherwise at
        // 2.
        pos = blocks_[k].end() + (k + 1 < count && needs_gap(k) ? 1 : 0);
    }

    // Move blocks right until every filled cell right of a block is covered.
    int k = count - 1;
    int c = length - 1;
    // fits(k) only changes when a block moves, so it is tested once per block and restart.
    int fitting_block = -1;
    while (c >= 0 && k >= 0) {
        Block& block = blocks_[k];
        // Block k is the nearest one that can cover a filled cell to its right, so it must move.
        // With a length of 2 in 5 cells and only cell 4 filled, the block goes from [0, 2) to [3,
        // 5) in three restarts.
        bool restart = cell_filled(c) && block.end() <= c;
        if (!restart && fitting_block != k) {
            restart = !fits(k);
            fitting_block = restart ? -1 : k;
        }
        if (restart) {
            // Read before the shift: afterwards the last pushed block may touch one that did not
            // move.
            const int last_pushed = last_block_pushed_right(k);
            if (!shift_right(k)) {
                return false;
            }
            // Restarting from the right end would pass the unmoved blocks after last_pushed
            // exactly as before, so the scan resumes where it first reached last_pushed.
            k = last_pushed;
            c = last_pushed == count - 1 ? length - 1 : blocks_[last_pushed + 1].start - 1;
            fitting_block = -1;
        } else if (block.end() < c) {
            --c;
        } else {
            c = block.start - 1;
            --k;
        }
    }
    // A filled cell left of the first block (or in a line without blocks) cannot be covered.
    return is_valid();
}

bool Placement::make_rightmost() {
    const int length = static_cast<int>(cells_.size());
    const int count = static_cast<int>(blocks_.size());
    // Mirror of make_leftmost: limit is the end, exclusive, that block k may reach.
    int limit = length;
    for (int k = count - 1; k >= 0; --k) {
        blocks_[k].start = limit - blocks_[k].length;
        while (!fits(k)) {
            --blocks_[k].start;
            if (blocks_[k].start < 0) {
                return false;
            }
        }
        limit = blocks_[k].start - (k > 0 && needs_gap(k - 1) ? 1 : 0);
    }

    int k = 0;
    int c = 0;
    int fitting_block = -1;
    while (c < length && k < count) {
        Block& block = blocks_[k];
        bool restart = cell_filled(c) && block.start > c;
        if (!restart && fitting_block != k) {
            restart = !fits(k);
            fitting_block = restart ? -1 : k;
        }
        if (restart) {
            const int last_pushed = last_block_pushed_left(k);
            if (!shift_left(k)) {
                return false;
            }
            k = last_pushed;
            // The scan resumes at the first cell after the unmoved left neighbour.
            c = last_pushed == 0 ? 0 : blocks_[last_pushed - 1].end();
            fitting_block = -1;
        } else if (block.start > c) {
            ++c;
        } else {
            c = block.end();
            ++k;
        }
    }
    return is_valid();
}

bool Placement::advance(int k) {
    const int last = static_cast<int>(blocks_.size()) - 1;
    const int original_start = blocks_[k].start;
    while (true) {
        ++blocks_[k].start;
        const Block& block = blocks_[k];
        bool blocked = false;
        if (k != last) {
            const Block& following = blocks_[k + 1];
            // Tested after the step, so a block may end right at a neighbour of another colour,
            // but must stop one cell earlier before one of its own.
            blocked =
                (needs_gap(k) && block.end() >= following.start) || block.end() > following.start;
        } else {
            blocked = block.end() > static_cast<int>(cells_.size());
        }
        if (blocked) {
            blocks_[k].start = original_start;
            return false;
        }
        if (fits(k)) {
            return true;
        }
    }
}

// Counts like an odometer: the rightmost block that can advance does so, and those after it are
// packed tightly behind it. Two single cells of one colour in 4 unknown cells go (0, 2), (0, 3),
// (1, 3), then false. After false the blocks stay where the search ended.
bool Placement::next() {
    const int last = static_cast<int>(blocks_.size()) - 1;
    int k = last;
    while (k >= 0) {
        if (advance(k)) {
            for (int j = k + 1; j <= last; ++j) {
                blocks_[j].start = blocks_[j - 1].end() + (needs_gap(j - 1) ? 1 : 0);
            }
            if (is_valid()) {
                return true;
            }
            // The packed blocks may miss a filled cell or run past the end, so the search goes on
            // from here with the last block.
            k = last;
        } else {
            --k;
        }
    }
    return false;
}

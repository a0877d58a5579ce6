// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "solver/color_set.hpp"
#include "solver/exact_line_solver.hpp"

#include <span>
#include <vector>

// The line rules a beginner uses, on one line:
// - overlap: the blocks are slid as far left and as far right as the blank cells and the
//   colours allow (filled cells are not used for this); where the two positions of a block
//   overlap its colour is certain, and cells that no block reaches in either are blank;
// - edges: the first filled cell belongs to the first block and the last to the last block,
//   which fills the cells the block must cover from there and blanks those it cannot reach;
// - finished clues: when the filled runs, each closed by blanks or the ends of the line,
//   are exactly the clues, every other cell is blank;
// - a line of one block is read completely: the block joins its filled cells and reaches
//   no further than its length from them.
// Complete line logic finds more: where a block must lie in the middle of the line because
// of the cells already filled, or which blocks a filled cell may belong to.
class SimpleLineRules {
public:
    // Narrows the cells in place; false when the rules find the line contradictory (the cells
    // are then unchanged).
    bool apply(std::span<const LineClue> clues, std::span<ColorSet> cells);

private:
    bool slide_blocks(std::span<const LineClue> clues, std::span<const ColorSet> cells);
    void push_from_edges(std::span<const LineClue> clues, std::span<const ColorSet> cells);
    void close_finished(std::span<const LineClue> clues, std::span<const ColorSet> cells);

    ExactLineSolver placements_;
    std::vector<ColorSet> scratch_;
    std::vector<ColorSet> deduced_;
};

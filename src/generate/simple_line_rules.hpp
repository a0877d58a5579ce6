// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "solver/color_set.hpp"
#include "solver/exact_line_solver.hpp"

#include <span>
#include <vector>

// The line rules a beginner uses, on one line: where the leftmost and the rightmost
// arrangement of a block overlap the block's colour is certain (overlap, and the edges and
// known cells that push blocks); cells that lie between the last possible end of a block and
// the first possible start of the next are blank (finished clues). Nothing is deduced from a
// cell that different blocks cover in every arrangement, nor about colours beyond that.
class SimpleLineRules {
public:
    // Narrows the cells in place; false when no arrangement fits the line (the cells are then
    // unchanged).
    bool apply(std::span<const LineClue> clues, std::span<ColorSet> cells);

private:
    ExactLineSolver placements_;
    std::vector<ColorSet> scratch_;
    std::vector<ColorSet> deduced_;
};

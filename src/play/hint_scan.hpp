// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/puzzle.hpp"
#include "model/puzzle_line.hpp"
#include "play/grid_point.hpp"
#include "solver/exact_line_solver.hpp"

#include <optional>
#include <vector>

// What a finished search chose, apart from the puzzle it searched: the line, whether it
// contradicts its clues, and otherwise the cells its deduction fixes.
struct FoundHint {
    LineOrientation orientation = LineOrientation::ROW;
    int index = 0;
    bool contradiction = false;
    std::vector<GridPoint> cells;
};

// The search for the line to hint at, a line at a time, so that it can stop between lines:
// a line that contradicts its clues comes first; otherwise the line
// whose deduction fixes the most cells the grid does not show yet, columns first on a tie.
class HintScan {
public:
    // Puzzles up to this many cells are searched within a frame; larger ones in the
    // background.
    static constexpr long long largest_scan_at_once = 128 * 128;

    // Scans the borrowed puzzle, which must not change while the scan runs.
    explicit HintScan(Puzzle& puzzle);

    static bool fits_in_a_frame(const Puzzle& puzzle);

    void look_at_next_line();
    void finish();
    bool finished() const { return next_line >= line_count; }
    // The share of the lines looked at, from 0 to 1.
    double share_done() const;

    // Once finished: the line to hint at, if any; whether it contradicts its clues; and
    // otherwise the cells its deduction fixes.
    const std::optional<PuzzleLine>& chosen() const {
        return contradiction ? contradiction : best_line;
    }
    bool found_contradiction() const { return contradiction.has_value(); }
    std::vector<GridPoint> take_cells() { return std::move(best_cells); }
    std::optional<FoundHint> take_found();

private:
    Puzzle* puzzle;
    int line_count;
    int next_line = 0;
    int best_count = 0;
    std::optional<PuzzleLine> best_line;
    std::vector<GridPoint> best_cells;
    std::optional<PuzzleLine> contradiction;
    // The deduction's tables, kept between lines.
    ExactLineSolver scratch;
};

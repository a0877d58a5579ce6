// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/puzzle.hpp"
#include "model/puzzle_line.hpp"
#include "play/found_hint.hpp"
#include "play/grid_point.hpp"
#include "solver/exact_line_solver.hpp"

#include <optional>
#include <vector>

// The search for the line to hint at, a line at a time, so that it can stop between lines:
// a line that contradicts its clues comes first; otherwise the line whose deduction fills
// the most cells the grid does not show yet; failing that, the one that empties the most.
// A line that already matches its clue comes only after all others (its unknown cells must
// be empty, which the player may need to mark to go on), and columns come first on a tie.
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
    // otherwise the unknown cells its deduction fills (or, for a line it fills none of,
    // empties).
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
    // Lines that fill cells rank above lines that only empty them.
    int best_rank = 0;
    HintKind best_kind = HintKind::FILL;
    std::optional<PuzzleLine> best_line;
    std::vector<GridPoint> best_cells;
    std::vector<Color> best_colors;
    std::optional<PuzzleLine> contradiction;
    // The deduction's tables, kept between lines.
    ExactLineSolver scratch;
};

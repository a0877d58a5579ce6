#pragma once

#include "solver/color_set.hpp"

#include <cstdint>
#include <span>
#include <vector>

// The exact deduction on one line: narrows every cell to the values it takes in at least one
// placement of the clues that agrees with the cells' current sets, or reports that there is
// no such placement. Consecutive clues of one colour need a gap; different colours may touch.
//
// Two reachability tables over (clues placed, cell position), one from the left and one from
// the right, meet at every possible block start; difference arrays turn the starts into the
// cells each colour can cover. Time and memory grow as length x clues, restricted to the free
// space of the line. The object keeps its tables between calls, so a caller that owns one
// solver per thread allocates nothing per line once the tables have grown.
class ExactLineSolver {
public:
    // Narrows cells in place. False on a contradiction; the cells are then unchanged.
    bool solve(std::span<const LineClue> clues, std::span<ColorSet> cells);
    // After a successful solve: the first and the last start of clue k over all placements.
    int first_start(int k) const { return first_start_[k]; }
    int last_start(int k) const { return last_start_[k]; }

private:
    bool prepare(std::span<const LineClue> clues, std::span<const ColorSet> cells);
    void count_blockers(std::span<const LineClue> clues, std::span<const ColorSet> cells);
    void fill_from_left(std::span<const LineClue> clues);
    void fill_from_right(std::span<const LineClue> clues);
    void collect_values(std::span<ColorSet> cells);

    bool blank_run(int from, int to) const { return not_blank_[to] == not_blank_[from]; }
    // from_left(k, i): clues 0..k-1 fit in cells [0, i) with nothing filled after the last.
    // from_right(k, i): clues k.. fit in cells [i, length) with nothing filled before the first.
    // Each table row covers its window plus one false position on either side, which is all
    // the recurrences ever read outside the window.
    bool from_left(int k, int i) const { return left_[index(k, i)] != 0; }
    std::size_t index(int k, int i) const {
        return static_cast<std::size_t>(k) * stride_positions_ + (i - lowest_[k] + 1);
    }
    // Whether clue k (k >= 1) must keep a blank cell between itself and clue k-1.
    bool gap_before(int k) const { return k > 0 && gap_[k - 1] != 0; }
    bool gap_after(int k, int count) const { return k + 1 < count && gap_[k] != 0; }

    int length_ = 0;
    std::size_t stride_cells_ = 0;
    std::size_t stride_positions_ = 0;
    std::vector<int> not_blank_;         // prefix counts of cells that cannot be blank
    std::vector<uint8_t> blank_allowed_; // per cell, and 0 past the end
    std::vector<int> not_color_;         // per line colour, prefix counts of cells it cannot cover
    std::vector<int> local_color_;       // per clue, its index among the line's colours
    std::vector<int> line_colors_;       // the solver colour numbers the clues use
    std::vector<uint8_t> gap_;           // per clue pair
    std::vector<int> lowest_;            // per table row: first position of its window
    std::vector<int> highest_;           // per table row: last position of its window
    std::vector<uint8_t> left_;
    std::vector<uint8_t> right_;
    std::vector<int> coverage_; // per line colour, difference array of covered cells
    std::vector<uint8_t> blank_ok_;
    std::vector<int> first_start_;
    std::vector<int> last_start_;
};

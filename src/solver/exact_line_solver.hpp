// SPDX-License-Identifier: GPL-3.0-or-later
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
// the right, meet at every possible block start; the starts spread into the cells each colour
// can cover. Each table row is a bit set over the positions, worked out 64 positions at a
// time, so time grows as clues x length / 64 and memory as clues x length / 8 bytes. The
// object keeps its tables between calls, so a caller that owns one solver per thread
// allocates nothing per line once the tables have grown.
class ExactLineSolver {
public:
    // Narrows cells in place. False on a contradiction; the cells are then unchanged.
    bool solve(std::span<const LineClue> clues, std::span<ColorSet> cells);
    // After a successful solve: the first and the last start of clue k over all placements.
    int first_start(int k) const { return first_start_[k]; }
    int last_start(int k) const { return last_start_[k]; }

private:
    using Word = uint64_t;

    bool solve_window(std::span<const LineClue> clues, std::span<ColorSet> cells);
    void load_cells(std::span<const LineClue> clues, std::span<const ColorSet> cells);
    void fill_reachable(std::span<const LineClue> clues, bool mirrored, std::vector<Word>& table);
    bool collect_values(std::span<const LineClue> clues, std::span<ColorSet> cells);

    // Set number `index` of a vector of sets, each with a zero word on either side.
    Word* set_in(std::vector<Word>& sets, std::size_t index) {
        return sets.data() + index * stride_ + 1;
    }
    Word* row(std::vector<Word>& table, int k) {
        return set_in(table, static_cast<std::size_t>(k));
    }

    int length_ = 0;
    std::size_t words_ = 0;        // per bit set over the positions 0 .. length + 1
    std::size_t stride_ = 0;       // from one set to the next
    std::vector<int> local_color_; // per clue, its index among the line's colours
    std::vector<int> line_colors_; // the solver colour numbers the clues use
    std::vector<uint8_t> gap_;     // per clue pair
    // Blank, mirrored blank, then per line colour the cells it can take, forwards and mirrored.
    std::vector<Word> cell_sets_;
    std::vector<int> lowest_;  // per left table row: first position of its window
    std::vector<int> highest_; // per left table row: last position of its window
    // Where a block can end, forwards and mirrored, once per length and colour of the clues.
    std::vector<int> end_keys_;
    std::vector<int> end_rows_;       // per clue
    std::vector<int> end_row_of_key_; // -1 between calls
    std::vector<Word> ends_;
    std::vector<Word> left_;     // the reachability table from the left
    std::vector<Word> right_;    // the same from the right, on the mirrored line
    std::vector<Word> coverage_; // where a cell can be blank, then per colour where covered
    std::vector<Word> carries_;
    std::vector<Word> key_starts_; // per colour and length, where such a block can start
    std::vector<int> first_start_;
    std::vector<int> last_start_;
    std::vector<int> front_starts_; // clues settled by the decided cells at either end
    std::vector<int> back_starts_;
};

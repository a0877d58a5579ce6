/*
 * Works out every value each cell of a line can take in some complete arrangement of its clues.
 * One table tells whether the first k clues can fill the first i cells, a second whether the
 * remaining clues can fill the rest; a value is possible where the two agree around it. The left
 * table must be complete before the right one is built, because the right pass combines both as it
 * goes. The tables are members that are reused from line to line, so one solver handles one line
 * at a time.
 */
#include "solver/exact_line_solver.hpp"

#include <algorithm>

bool ExactLineSolver::solve(std::span<const LineClue> clues, std::span<ColorSet> cells) {
    if (!prepare(clues, cells)) {
        return false;
    }
    fill_from_left(clues);
    const int count = static_cast<int>(clues.size());
    // All clues over all cells: if this entry is zero no arrangement exists, and the cells are
    // left as they were.
    if (!from_left(count, length_)) {
        return false;
    }
    fill_from_right(clues);
    collect_values(cells);
    return true;
}

// Sizes the tables and works out the window of positions each table row can use: clues
// 0..k-1 end no earlier than packed to the left, and clues k.. start no later than packed to
// the right.
bool ExactLineSolver::prepare(std::span<const LineClue> clues, std::span<const ColorSet> cells) {
    length_ = static_cast<int>(cells.size());
    const int count = static_cast<int>(clues.size());
    gap_.resize(static_cast<std::size_t>(std::max(count, 1)));
    int packed = 0;
    for (int k = 0; k < count; ++k) {
        // Later loops read the cell before a block's end, which is on the line only when each
        // block has at least one cell.
        if (clues[k].length <= 0) {
            return false;
        }
        // Blocks of the same colour need a blank between them; blocks of different colours may
        // touch.
        gap_[k] = k + 1 < count && clues[k].color == clues[k + 1].color ? 1 : 0;
        packed += clues[k].length + gap_[k];
    }
    const int free_cells = length_ - packed;
    if (free_cells < 0) {
        return false;
    }
    // For lengths 3 and 2 of one colour in 8 cells, packed is 6 and 2 cells are free. The windows
    // are 0 to 2 before the first clue, 3 to 6 between the clues and 6 to 8 after the last.
    lowest_.resize(static_cast<std::size_t>(count) + 1);
    highest_.resize(static_cast<std::size_t>(count) + 1);
    int left_end = 0;
    int right_need = packed;
    for (int k = 0; k <= count; ++k) {
        lowest_[k] = left_end;
        highest_[k] = length_ - right_need;
        if (k < count) {
            left_end += clues[k].length + (gap_before(k) ? 1 : 0);
            right_need -= clues[k].length + gap_[k];
        }
    }
    // A window holds at most free_cells + 2 positions, the second extra one coming from a gap
    // between equal colours. The other two entries are the zeros on either side of each row, which
    // let the passes look one step outside a window without a test.
    stride_positions_ = static_cast<std::size_t>(free_cells) + 4;
    const std::size_t table = (static_cast<std::size_t>(count) + 1) * stride_positions_;
    // The tables only grow. Old contents do no harm, as each pass writes a row's whole window and
    // both border entries before another row reads them.
    if (left_.size() < table) {
        left_.resize(table);
        right_.resize(table);
    }
    count_blockers(clues, cells);
    return true;
}

void ExactLineSolver::count_blockers(std::span<const LineClue> clues,
                                     std::span<const ColorSet> cells) {
    line_colors_.clear();
    local_color_.resize(clues.size());
    for (std::size_t k = 0; k < clues.size(); ++k) {
        auto known = std::find(line_colors_.begin(), line_colors_.end(), clues[k].color);
        // Clues of one colour share an index, given in order of first appearance: colours 5, 2, 5
        // become 0, 1, 0.
        local_color_[k] = static_cast<int>(known - line_colors_.begin());
        if (known == line_colors_.end()) {
            line_colors_.push_back(clues[k].color);
        }
    }
    stride_cells_ = static_cast<std::size_t>(length_) + 1;
    not_blank_.resize(stride_cells_);
    not_color_.resize(line_colors_.size() * stride_cells_);
    not_blank_[0] = 0;
    blank_allowed_.resize(stride_cells_);
    for (int i = 0; i < length_; ++i) {
        blank_allowed_[i] = (cells[i] & blank_value) != 0 ? 1 : 0;
        not_blank_[i + 1] = not_blank_[i] + (1 - blank_allowed_[i]);
    }
    blank_allowed_[length_] = 0;
    for (std::size_t c = 0; c < line_colors_.size(); ++c) {
        // Entry i counts the cells before i that exclude the colour, so a block fits when the
        // counts at its two ends are equal. If only cell 2 excludes it, the counts start 0, 0, 0,
        // 1: a block over cells 0 and 1 fits, one over cells 1 and 2 does not.
        int* blockers = &not_color_[c * stride_cells_];
        const ColorSet value = color_value(line_colors_[c]);
        blockers[0] = 0;
        for (int i = 0; i < length_; ++i) {
            blockers[i + 1] = blockers[i] + ((cells[i] & value) == 0 ? 1 : 0);
        }
    }
}

// The inner loops are written without branches: on real lines the outcome of each test is
// close to random, and mispredictions would cost more than the arithmetic.
void ExactLineSolver::fill_from_left(std::span<const LineClue> clues) {
    const int count = static_cast<int>(clues.size());
    const uint8_t* blank = blank_allowed_.data();
    for (int k = 0; k <= count; ++k) {
        // row[i - low] and previous[s - previous_low] stand for from_left(k, i) and
        // from_left(k - 1, s).
        uint8_t* row = &left_[static_cast<std::size_t>(k) * stride_positions_ + 1];
        const int low = lowest_[k];
        const int high = highest_[k];
        row[-1] = 0;
        row[high - low + 1] = 0;
        if (k == 0) {
            for (int i = low; i <= high; ++i) {
                // With no clue placed, the cells before i must all be able to stay blank.
                row[i - low] = blank_run(0, i);
            }
            continue;
        }
        const int clue = k - 1;
        const int run = clues[clue].length;
        const int* blockers =
            &not_color_[static_cast<std::size_t>(local_color_[clue]) * stride_cells_];
        const int gap = gap_before(clue) ? 1 : 0;
        const uint8_t* previous = &left_[static_cast<std::size_t>(clue) * stride_positions_ + 1];
        const int previous_low = lowest_[clue];
        uint8_t reachable = 0;
        for (int i = low; i <= high; ++i) {
            const int start = i - run;
            const uint8_t block_fits = blockers[i] == blockers[start] ? 1 : 0;
            const uint8_t before_block = gap ? previous[start - 1 - previous_low] & blank[start - 1]
                                             : previous[start - previous_low];
            // Either cell i - 1 is a blank added to an arrangement that already worked, or this
            // clue's block ends exactly at i.
            reachable = (reachable & blank[i - 1]) | (block_fits & before_block);
            row[i - low] = reachable;
        }
    }
}

// Row k of the right table meets row k of the left one: where they join across a blank cell
// that cell can be blank, and where clue k fits between them it can start there. Both are
// collected in the same pass.
void ExactLineSolver::fill_from_right(std::span<const LineClue> clues) {
    const int count = static_cast<int>(clues.size());
    const uint8_t* blank = blank_allowed_.data();
    blank_ok_.assign(static_cast<std::size_t>(length_), 0);
    uint8_t* blank_possible = blank_ok_.data();
    coverage_.assign(line_colors_.size() * stride_cells_, 0);
    // Reset only once the line is known to have an arrangement; when solve returns false, the
    // starts of an earlier line remain.
    first_start_.assign(static_cast<std::size_t>(count), length_);
    last_start_.assign(static_cast<std::size_t>(count), -1);
    for (int k = count; k >= 0; --k) {
        uint8_t* row = &right_[static_cast<std::size_t>(k) * stride_positions_ + 1];
        const uint8_t* left = &left_[static_cast<std::size_t>(k) * stride_positions_ + 1];
        const int low = lowest_[k];
        const int high = highest_[k];
        row[-1] = 0;
        row[high - low + 1] = 0;
        if (k == count) {
            for (int i = high; i >= low; --i) {
                row[i - low] = blank_run(i, length_);
                // Going downwards, the entry for i + 1 is already written. The end of the line has
                // no cell of its own to mark.
                if (i < high) {
                    blank_possible[i] |= left[i - low] & row[i + 1 - low] & blank[i];
                }
            }
            continue;
        }
        const int run = clues[k].length;
        const int* blockers =
            &not_color_[static_cast<std::size_t>(local_color_[k]) * stride_cells_];
        const int gap_left = gap_before(k) ? 1 : 0;
        const int gap_right = gap_after(k, count) ? 1 : 0;
        const uint8_t* following = &right_[static_cast<std::size_t>(k + 1) * stride_positions_ + 1];
        const int following_low = lowest_[k + 1];
        int* covered = &coverage_[static_cast<std::size_t>(local_color_[k]) * stride_cells_];
        int first = length_;
        int last = -1;
        uint8_t reachable = 0;
        for (int i = high; i >= low; --i) {
            // This must come before reachable is updated: here it still stands for position i + 1,
            // so the clues before k end by i, cell i is blank and the others start after it.
            blank_possible[i] |= left[i - low] & reachable & blank[i];
            const int end = i + run;
            const uint8_t block_fits = blockers[end] == blockers[i] ? 1 : 0;
            const uint8_t after_block = gap_right ? following[end + 1 - following_low] & blank[end]
                                                  : following[end - following_low];
            const uint8_t starts_here = block_fits & after_block;
            reachable = (reachable & blank[i]) | starts_here;
            row[i - low] = reachable;
            // The left table also accepts a block ending right at i, so with an equal colour
            // before it the test moves back one cell and asks for a blank there.
            const uint8_t before_block =
                gap_left ? left[i - 1 - low] & blank[std::max(i - 1, 0)] : left[i - low];
            const int placed = starts_here & before_block;
            // Only the ends of a placement are marked, which keeps the cost independent of the
            // block's length. Length 3 starting at 2 or 3 adds one at 2 and 3 and takes one off at
            // 5 and 6; the running sums for cells 2 to 6 are then 1, 2, 2, 1, 0. The end can equal
            // the line length, which the extra entry per colour allows for.
            covered[i] += placed;
            covered[end] -= placed;
            // Starts are visited from right to left, so the last hit is the smallest start and the
            // first hit the largest.
            first = placed ? i : first;
            last = placed && last < 0 ? i : last;
        }
        first_start_[k] = first;
        last_start_[k] = last;
    }
}

// A cell can be blank where the tables meet in a gap; it can take a colour where a block of
// that colour can start at or before it and still cover it.
void ExactLineSolver::collect_values(std::span<ColorSet> cells) {
    for (std::size_t c = 0; c < line_colors_.size(); ++c) {
        int* covered = &coverage_[c * stride_cells_];
        // Running sums turn the marks into the number of placements covering each cell, added up
        // over all clues of the colour.
        for (int i = 1; i < length_; ++i) {
            covered[i] += covered[i - 1];
        }
    }
    for (int i = 0; i < length_; ++i) {
        ColorSet possible = blank_ok_[i] ? blank_value : 0;
        for (std::size_t c = 0; c < line_colors_.size(); ++c) {
            if (coverage_[c * stride_cells_ + i] > 0) {
                possible |= color_value(line_colors_[c]);
            }
        }
        // Blocks and blanks were placed only where the cell allowed them, so a cell's set can
        // shrink but never gain a value.
        cells[i] = possible;
    }
}

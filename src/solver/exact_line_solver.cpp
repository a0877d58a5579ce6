#include "solver/exact_line_solver.hpp"

#include <algorithm>

// Where the cells at an end of the line are decided, the clues they spell out are settled:
// every placement puts those clues exactly there. Only the part in between is solved, which
// on a nearly solved line is a small part of it.
bool ExactLineSolver::solve(std::span<const LineClue> clues, std::span<ColorSet> cells) {
    const int length = static_cast<int>(cells.size());
    const int count = static_cast<int>(clues.size());
    front_starts_.clear();
    back_starts_.clear();
    int front_cells = 0;
    int front_clues = 0;
    for (int i = 0; i < length && is_decided(cells[i]);) {
        if (cells[i] == blank_value) {
            front_cells = ++i;
            continue;
        }
        const ColorSet value = cells[i];
        int end = i + 1;
        while (end < length && cells[end] == value) {
            ++end;
        }
        if ((end < length && !is_decided(cells[end])) || front_clues == count ||
            clues[front_clues].length != end - i ||
            color_value(clues[front_clues].color) != value) {
            break;
        }
        front_starts_.push_back(i);
        ++front_clues;
        front_cells = i = end;
    }
    // The cell before the middle, if any, is decided and differs from a run that meets it.
    int back_cells = length;
    int back_clues = count;
    for (int j = length; j > front_cells && is_decided(cells[j - 1]);) {
        if (cells[j - 1] == blank_value) {
            back_cells = --j;
            continue;
        }
        const ColorSet value = cells[j - 1];
        int start = j - 1;
        while (start > front_cells && cells[start - 1] == value) {
            --start;
        }
        if ((start > 0 && !is_decided(cells[start - 1])) || back_clues == front_clues ||
            clues[back_clues - 1].length != j - start ||
            color_value(clues[back_clues - 1].color) != value) {
            break;
        }
        back_starts_.push_back(start);
        --back_clues;
        back_cells = j = start;
    }
    if (front_cells == 0 && back_cells == length) {
        return solve_window(clues, cells);
    }
    const auto middle_clues = clues.subspan(static_cast<std::size_t>(front_clues),
                                            static_cast<std::size_t>(back_clues - front_clues));
    const auto middle_cells = cells.subspan(static_cast<std::size_t>(front_cells),
                                            static_cast<std::size_t>(back_cells - front_cells));
    if (middle_cells.empty()) {
        if (!middle_clues.empty()) {
            return false;
        }
        first_start_.clear();
        last_start_.clear();
    } else if (!solve_window(middle_clues, middle_cells)) {
        return false;
    }
    for (std::size_t k = 0; k < first_start_.size(); ++k) {
        first_start_[k] += front_cells;
        last_start_[k] += front_cells;
    }
    first_start_.insert(first_start_.begin(), front_starts_.begin(), front_starts_.end());
    first_start_.insert(first_start_.end(), back_starts_.rbegin(), back_starts_.rend());
    last_start_.insert(last_start_.begin(), front_starts_.begin(), front_starts_.end());
    last_start_.insert(last_start_.end(), back_starts_.rbegin(), back_starts_.rend());
    return true;
}

bool ExactLineSolver::solve_window(std::span<const LineClue> clues, std::span<ColorSet> cells) {
    if (!prepare(clues, cells)) {
        return false;
    }
    fill_from_left(clues);
    const int count = static_cast<int>(clues.size());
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
        if (clues[k].length <= 0) {
            return false;
        }
        gap_[k] = k + 1 < count && clues[k].color == clues[k + 1].color ? 1 : 0;
        packed += clues[k].length + gap_[k];
    }
    const int free_cells = length_ - packed;
    if (free_cells < 0) {
        return false;
    }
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
    stride_positions_ = static_cast<std::size_t>(free_cells) + 4;
    const std::size_t table = (static_cast<std::size_t>(count) + 1) * stride_positions_;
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
                row[i - low] = blank_run(0, i);
            }
            continue;
        }
        const int clue = k - 1;
        const int run = clues[clue].length;
        const int* blockers =
            &not_color_[static_cast<std::size_t>(local_color_[clue]) * stride_cells_];
        // With a gap the cell before the block must be blank; without one the test is
        // switched off by or-ing in 1. The gap is a row constant, kept out of the loop.
        const int gap = gap_before(clue) ? 1 : 0;
        const uint8_t no_gap = static_cast<uint8_t>(1 - gap);
        const uint8_t* previous = &left_[static_cast<std::size_t>(clue) * stride_positions_ + 1];
        const uint8_t* previous_at = previous - lowest_[clue] - gap;
        uint8_t reachable = 0;
        for (int i = low; i <= high; ++i) {
            const int start = i - run;
            const uint8_t block_fits = blockers[i] == blockers[start] ? 1 : 0;
            const uint8_t before_block = previous_at[start] & (blank[start - gap] | no_gap);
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
                if (i < high) {
                    blank_possible[i] |= left[i - low] & row[i + 1 - low] & blank[i];
                }
            }
            continue;
        }
        const int run = clues[k].length;
        const int* blockers =
            &not_color_[static_cast<std::size_t>(local_color_[k]) * stride_cells_];
        // As in the left pass, the gaps are row constants: a missing gap or-s its blank test
        // to 1. With a gap before the block, its window starts at 2 or later, so i - 1 stays
        // inside the line.
        const int gap_left = gap_before(k) ? 1 : 0;
        const int gap_right = gap_after(k, count) ? 1 : 0;
        const uint8_t no_gap_left = static_cast<uint8_t>(1 - gap_left);
        const uint8_t no_gap_right = static_cast<uint8_t>(1 - gap_right);
        const uint8_t* following = &right_[static_cast<std::size_t>(k + 1) * stride_positions_ + 1];
        const uint8_t* following_at = following - lowest_[k + 1] + gap_right;
        const uint8_t* left_at = left - low;
        const uint8_t* before_at = left_at - gap_left;
        int* covered = &coverage_[static_cast<std::size_t>(local_color_[k]) * stride_cells_];
        int first = length_;
        int last = -1;
        uint8_t reachable = 0;
        for (int i = high; i >= low; --i) {
            blank_possible[i] |= left_at[i] & reachable & blank[i];
            const int end = i + run;
            const uint8_t block_fits = blockers[end] == blockers[i] ? 1 : 0;
            const uint8_t after_block = following_at[end] & (blank[end] | no_gap_right);
            const uint8_t starts_here = block_fits & after_block;
            reachable = (reachable & blank[i]) | starts_here;
            row[i - low] = reachable;
            const uint8_t before_block = before_at[i] & (blank[i - gap_left] | no_gap_left);
            const int placed = starts_here & before_block;
            covered[i] += placed;
            covered[end] -= placed;
            first = placed ? i : first;
            last = std::max(last, placed ? i : -1);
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
        cells[i] = possible;
    }
}

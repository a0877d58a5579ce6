#include "solver/exact_line_solver.hpp"

#include <algorithm>

bool ExactLineSolver::solve(std::span<const LineClue> clues, std::span<ColorSet> cells) {
    if (!prepare(clues, cells)) {
        return false;
    }
    fill_from_left(clues);
    const int count = static_cast<int>(clues.size());
    if (!from_left(count, length_)) {
        return false;
    }
    fill_from_right(clues);
    collect_values(clues, cells);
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
    stride_positions_ = static_cast<std::size_t>(free_cells) + 2;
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
    for (int i = 0; i < length_; ++i) {
        not_blank_[i + 1] = not_blank_[i] + ((cells[i] & blank_value) == 0 ? 1 : 0);
    }
    for (std::size_t c = 0; c < line_colors_.size(); ++c) {
        int* blockers = &not_color_[c * stride_cells_];
        const ColorSet value = color_value(line_colors_[c]);
        blockers[0] = 0;
        for (int i = 0; i < length_; ++i) {
            blockers[i + 1] = blockers[i] + ((cells[i] & value) == 0 ? 1 : 0);
        }
    }
}

void ExactLineSolver::fill_from_left(std::span<const LineClue> clues) {
    const int count = static_cast<int>(clues.size());
    for (int i = lowest_[0]; i <= highest_[0]; ++i) {
        left_[index(0, i)] = blank_run(0, i);
    }
    for (int k = 1; k <= count; ++k) {
        const int clue = k - 1;
        const int run = clues[clue].length;
        const int color = local_color_[clue];
        const bool gap = gap_before(clue);
        for (int i = lowest_[k]; i <= highest_[k]; ++i) {
            bool reachable = i > lowest_[k] && left_[index(k, i - 1)] && can_be_blank(i - 1);
            const int start = i - run;
            if (!reachable && color_run(color, start, i)) {
                reachable = gap ? from_left(clue, start - 1) && can_be_blank(start - 1)
                                : from_left(clue, start);
            }
            left_[index(k, i)] = reachable;
        }
    }
}

void ExactLineSolver::fill_from_right(std::span<const LineClue> clues) {
    const int count = static_cast<int>(clues.size());
    for (int i = lowest_[count]; i <= highest_[count]; ++i) {
        right_[index(count, i)] = blank_run(i, length_);
    }
    for (int k = count - 1; k >= 0; --k) {
        const int run = clues[k].length;
        const int color = local_color_[k];
        const bool gap = gap_after(k, count);
        for (int i = highest_[k]; i >= lowest_[k]; --i) {
            bool reachable = i < highest_[k] && right_[index(k, i + 1)] && can_be_blank(i);
            const int end = i + run;
            if (!reachable && color_run(color, i, end)) {
                reachable =
                    gap ? from_right(k + 1, end + 1) && can_be_blank(end) : from_right(k + 1, end);
            }
            right_[index(k, i)] = reachable;
        }
    }
}

// A cell can be blank where the tables meet in a gap; it can take a colour where a block of
// that colour can start at or before it and still cover it.
void ExactLineSolver::collect_values(std::span<const LineClue> clues, std::span<ColorSet> cells) {
    const int count = static_cast<int>(clues.size());
    blank_ok_.assign(static_cast<std::size_t>(length_), 0);
    for (int k = 0; k <= count; ++k) {
        for (int i = lowest_[k]; i < highest_[k]; ++i) {
            if (!blank_ok_[i] && left_[index(k, i)] && right_[index(k, i + 1)] && can_be_blank(i)) {
                blank_ok_[i] = 1;
            }
        }
    }
    coverage_.assign(line_colors_.size() * stride_cells_, 0);
    for (int k = 0; k < count; ++k) {
        const int run = clues[k].length;
        const bool gap_left = gap_before(k);
        const bool gap_right = gap_after(k, count);
        int* covered = &coverage_[static_cast<std::size_t>(local_color_[k]) * stride_cells_];
        for (int start = lowest_[k] + (gap_left ? 1 : 0); start <= highest_[k]; ++start) {
            const int end = start + run;
            const bool left_fits =
                gap_left ? can_be_blank(start - 1) && from_left(k, start - 1) : from_left(k, start);
            if (!left_fits || !color_run(local_color_[k], start, end)) {
                continue;
            }
            const bool right_fits = gap_right ? can_be_blank(end) && from_right(k + 1, end + 1)
                                              : from_right(k + 1, end);
            if (right_fits) {
                ++covered[start];
                --covered[end];
            }
        }
    }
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

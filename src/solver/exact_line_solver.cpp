// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/exact_line_solver.hpp"

#include <algorithm>
#include <bit>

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

namespace {

using Word = uint64_t;
constexpr int word_bits = 64;

// Bit sets over the positions of a line: bit i in bit i % 64 of word i / 64.

// The 64 bits of set starting at position `from` (which may be negative); zeros outside. Every
// set has a zero word before and after it, so that the two words read always exist.
Word bits_at(const Word* set, std::size_t words, long from) {
    if (from <= -word_bits || from >= static_cast<long>(words) * word_bits) {
        return 0;
    }
    const Word* pair = set - 1 + (from + word_bits) / word_bits;
    const int bit = static_cast<int>((from + word_bits) % word_bits);
    return (pair[0] >> bit) | ((pair[1] << 1) << (word_bits - 1 - bit));
}

long first_position(std::size_t word) {
    return static_cast<long>(word) * word_bits;
}

Word reverse_bits(Word value) {
    value = ((value >> 1) & 0x5555555555555555ull) | ((value & 0x5555555555555555ull) << 1);
    value = ((value >> 2) & 0x3333333333333333ull) | ((value & 0x3333333333333333ull) << 2);
    value = ((value >> 4) & 0x0F0F0F0F0F0F0F0Full) | ((value & 0x0F0F0F0F0F0F0F0Full) << 4);
    return __builtin_bswap64(value);
}

// Every position i such that all of set(i - length) .. set(i - 1) are set.
void ends_of_runs(const Word* set, Word* to, std::size_t words, int length) {
    for (std::size_t w = words; w-- > 0;) {
        to[w] = bits_at(set, words, first_position(w) - 1);
    }
    int covered = 1;
    while (covered < length) {
        const int step = std::min(covered, length - covered);
        // From the top down, so that every word read is still the one before this step.
        for (std::size_t w = words; w-- > 0;) {
            to[w] &= bits_at(to, words, first_position(w) - step);
        }
        covered += step;
    }
}

Word bit_of(const Word* set, int i) {
    return (set[i / word_bits] >> (i % word_bits)) & 1;
}

bool has_bit(const Word* set, int i) {
    return bit_of(set, i) != 0;
}

// Position i of `to` is position top - i of `from`, for i in [0, top]; zeros above.
void mirror(const Word* from, Word* to, std::size_t words, int top) {
    for (std::size_t w = 0; w < words; ++w) {
        to[w] = reverse_bits(bits_at(from, words, top - first_position(w) - (word_bits - 1)));
    }
}

} // namespace

bool ExactLineSolver::solve_window(std::span<const LineClue> clues, std::span<ColorSet> cells) {
    length_ = static_cast<int>(cells.size());
    const int count = static_cast<int>(clues.size());
    gap_.assign(static_cast<std::size_t>(count) + 1, 0);
    int packed = 0;
    for (int k = 0; k < count; ++k) {
        if (clues[k].length <= 0) {
            return false;
        }
        gap_[k] = k + 1 < count && clues[k].color == clues[k + 1].color ? 1 : 0;
        packed += clues[k].length + gap_[k];
    }
    if (packed > length_) {
        return false;
    }
    // Positions run from 0 to length; one more bit takes the carry of the reachability sums.
    words_ = static_cast<std::size_t>(length_ + 2 + word_bits - 1) / word_bits;
    stride_ = words_ + 2;
    // Row k of the left table only matters from where clues 0..k-1 end when packed to the
    // left to where clues k.. start when packed to the right; the same, mirrored, for the
    // right table.
    lowest_.resize(static_cast<std::size_t>(count) + 1);
    highest_.resize(static_cast<std::size_t>(count) + 1);
    int left_end = 0;
    int right_need = packed;
    for (int k = 0; k <= count; ++k) {
        lowest_[k] = left_end;
        highest_[k] = length_ - right_need;
        if (k < count) {
            left_end += clues[k].length + (k > 0 ? gap_[k - 1] : 0);
            right_need -= clues[k].length + gap_[k];
        }
    }
    load_cells(clues, cells);
    fill_reachable(clues, false, left_);
    if (!has_bit(row(left_, count), length_)) {
        return false;
    }
    fill_reachable(clues, true, right_);
    return collect_values(clues, cells);
}

// The line's cells as bit sets, forwards and mirrored: where a cell can be blank, where it can
// take each of the line's colours, and where each clue's block can end (shared by the clues
// of one colour and length).
void ExactLineSolver::load_cells(std::span<const LineClue> clues, std::span<const ColorSet> cells) {
    const int count = static_cast<int>(clues.size());
    line_colors_.clear();
    local_color_.resize(clues.size());
    for (std::size_t k = 0; k < clues.size(); ++k) {
        auto known = std::find(line_colors_.begin(), line_colors_.end(), clues[k].color);
        local_color_[k] = static_cast<int>(known - line_colors_.begin());
        if (known == line_colors_.end()) {
            line_colors_.push_back(clues[k].color);
        }
    }
    // Set 0 is blank (bit 0 of a cell), set 2 + 2c colour c; each mirrored set follows its own.
    const std::size_t sets = 2 + 2 * line_colors_.size();
    cell_sets_.resize(sets * stride_);
    for (std::size_t set = 0; set < sets; set += 2) {
        const int bit = set == 0 ? 0 : line_colors_[(set - 2) / 2];
        Word* forward = set_in(cell_sets_, set);
        Word* mirrored = set_in(cell_sets_, set + 1);
        forward[-1] = forward[words_] = mirrored[-1] = mirrored[words_] = 0;
        for (std::size_t w = 0; w < words_; ++w) {
            const int begin = static_cast<int>(w) * word_bits;
            const int end = std::min(length_, begin + word_bits);
            Word word = 0;
            for (int i = begin; i < end; ++i) {
                word |= static_cast<Word>((cells[i] >> bit) & 1) << (i - begin);
            }
            forward[w] = word;
        }
        mirror(forward, mirrored, words_, length_ - 1);
    }
    // One row of ends per colour and length the clues use, worked out by colour and in order
    // of length, each from the one before where the lengths are close.
    end_keys_.clear();
    end_rows_.resize(static_cast<std::size_t>(count));
    const int lengths = length_ + 1;
    const std::size_t keys = static_cast<std::size_t>(lengths) * line_colors_.size();
    if (end_row_of_key_.size() < keys) {
        end_row_of_key_.resize(keys, -1);
    }
    for (int k = 0; k < count; ++k) {
        const int key = local_color_[k] * lengths + clues[k].length;
        if (end_row_of_key_[key] < 0) {
            end_row_of_key_[key] = 0;
            end_keys_.push_back(key);
        }
    }
    std::sort(end_keys_.begin(), end_keys_.end());
    for (std::size_t e = 0; e < end_keys_.size(); ++e) {
        end_row_of_key_[end_keys_[e]] = static_cast<int>(e);
    }
    for (int k = 0; k < count; ++k) {
        end_rows_[k] = end_row_of_key_[local_color_[k] * lengths + clues[k].length];
    }
    for (int key : end_keys_) {
        end_row_of_key_[key] = -1;
    }
    constexpr int longest_extension = 8;
    ends_.resize(2 * end_keys_.size() * stride_);
    for (std::size_t e = 0; e < end_keys_.size(); ++e) {
        const std::size_t c = static_cast<std::size_t>(end_keys_[e] / lengths);
        const int length = end_keys_[e] % lengths;
        const bool extend = e > 0 && end_keys_[e - 1] / lengths == end_keys_[e] / lengths &&
                            length - end_keys_[e - 1] % lengths <= longest_extension;
        for (std::size_t direction = 0; direction < 2; ++direction) {
            const Word* set = set_in(cell_sets_, 2 + 2 * c + direction);
            Word* to = set_in(ends_, 2 * e + direction);
            to[-1] = to[words_] = 0;
            if (!extend) {
                ends_of_runs(set, to, words_, length);
                continue;
            }
            const Word* shorter = set_in(ends_, 2 * (e - 1) + direction);
            std::copy(shorter, shorter + words_, to);
            for (int l = end_keys_[e - 1] % lengths + 1; l <= length; ++l) {
                for (std::size_t w = 0; w < words_; ++w) {
                    to[w] &= bits_at(set, words_, first_position(w) - l);
                }
            }
        }
    }
}

// Row k of the table: the positions i where clues 0..k-1 fit in cells [0, i) with nothing
// filled after the last (mirrored: the last k clues fit in the last i cells). A row follows
// from the one before: the block of the next clue can end at i if it fits there and the row
// before reaches its start (across a blank when the clues need a gap); from each such end
// the row goes on over cells that can be blank. That going on is a carry chain, done 64
// positions at a time by one addition. Each row is worked out only over its window.
void ExactLineSolver::fill_reachable(std::span<const LineClue> clues, bool mirrored,
                                     std::vector<Word>& table) {
    const int count = static_cast<int>(clues.size());
    const std::size_t words = words_;
    // Each row is worked out over its window; the word on either side of it is cleared,
    // which is all the next row and the collection read outside the window.
    table.resize((static_cast<std::size_t>(count) + 1) * stride_);
    const Word* blank = set_in(cell_sets_, mirrored ? 1 : 0);
    carries_.resize(words + 1);
    const Word top_mask =
        (length_ + 1) % word_bits == 0 ? ~Word{0} : (Word{1} << ((length_ + 1) % word_bits)) - 1;
    const std::size_t top_word = static_cast<std::size_t>(length_) / word_bits;

    Word* first = row(table, 0);
    std::fill(first - 1, first + words + 1, 0);
    int leading_blanks = 0;
    while (leading_blanks < length_ && has_bit(blank, leading_blanks)) {
        ++leading_blanks;
    }
    for (int i = 0; i <= leading_blanks; ++i) {
        first[i / word_bits] |= Word{1} << (i % word_bits);
    }
    for (int k = 1; k <= count; ++k) {
        // The clue placed last in row k, as numbered on the line, and whether it needs a gap
        // after the clue placed before it in this direction.
        const int clue = mirrored ? count - k : k - 1;
        const bool gap = mirrored ? gap_[clue] != 0 : clue > 0 && gap_[clue - 1] != 0;
        const int run = clues[clue].length;
        // The window of row k in this direction.
        const int low = mirrored ? length_ - highest_[count - k] : lowest_[k];
        const int high = mirrored ? length_ - lowest_[count - k] : highest_[k];
        const std::size_t first_word = static_cast<std::size_t>(low) / word_bits;
        const std::size_t last_word =
            std::min(words - 1, static_cast<std::size_t>(high + 1) / word_bits);
        const Word* previous = row(table, k - 1);
        const Word* ends =
            set_in(ends_, 2 * static_cast<std::size_t>(end_rows_[clue]) + (mirrored ? 1 : 0));
        Word carry = 0;
        for (std::size_t w = first_word; w <= last_word; ++w) {
            const long at = first_position(w);
            Word start_ok = bits_at(previous, words, at - run - (gap ? 1 : 0));
            if (gap) {
                start_ok &= bits_at(blank, words, at - run - 1);
            }
            const Word seeds = ends[w] & start_ok;
            const Word through = bits_at(blank, words, at - 1);
            const Word x = seeds | through;
            const Word sum = x + seeds + carry;
            carry = (sum < x || (carry != 0 && sum == x)) ? 1 : 0;
            // The carry into each bit: bit i of the row is the carry into bit i + 1.
            carries_[w] = sum ^ (through & ~seeds);
        }
        carries_[last_word + 1] = 0;
        Word* current = row(table, k);
        current[-1] = current[words] = 0;
        for (std::size_t w = first_word; w <= last_word; ++w) {
            current[w] = (carries_[w] >> 1) | (carries_[w + 1] << (word_bits - 1));
        }
        if (last_word >= top_word) {
            current[top_word] &= top_mask;
        }
        if (first_word > 0) {
            current[first_word - 1] = 0;
        }
        if (last_word + 1 < words) {
            current[last_word + 1] = 0;
        }
    }
}

// Clue k can start at s where the left table reaches s (across a blank when there is a gap),
// its block fits, and the right table goes on from its end (across a blank likewise). A cell
// can be blank where the tables meet across it; it can take a colour where a block of that
// colour can cover it.
bool ExactLineSolver::collect_values(std::span<const LineClue> clues, std::span<ColorSet> cells) {
    const int count = static_cast<int>(clues.size());
    const std::size_t words = words_;
    const long top = length_;
    first_start_.assign(static_cast<std::size_t>(count), length_);
    last_start_.assign(static_cast<std::size_t>(count), -1);
    coverage_.assign((1 + line_colors_.size()) * words, 0);
    key_starts_.assign(end_keys_.size() * stride_, 0);
    Word* blank_possible = coverage_.data();
    const Word* blank = set_in(cell_sets_, 0);
    // Positions from..from+63 of the right table for clues k.., read off the mirrored table.
    auto right_bits = [&](int k, long from) {
        return reverse_bits(bits_at(row(right_, count - k), words, top - from - (word_bits - 1)));
    };
    for (int k = 0; k <= count; ++k) {
        const Word* left = row(left_, k);
        const std::size_t first_word = static_cast<std::size_t>(lowest_[k]) / word_bits;
        const std::size_t last_word =
            std::min(words - 1, static_cast<std::size_t>(highest_[k]) / word_bits);
        for (std::size_t w = first_word; w <= last_word; ++w) {
            blank_possible[w] |= left[w] & blank[w] & right_bits(k, first_position(w) + 1);
        }
        if (k == count) {
            break;
        }
        const int run = clues[k].length;
        const bool gap_before = k > 0 && gap_[k - 1] != 0;
        const bool gap_after = gap_[k] != 0;
        const Word* ends = set_in(ends_, 2 * static_cast<std::size_t>(end_rows_[k]));
        // The starts of all clues of one colour and length are gathered and spread together.
        Word* gathered = set_in(key_starts_, static_cast<std::size_t>(end_rows_[k]));
        int first = length_;
        int last = -1;
        for (std::size_t w = first_word; w <= last_word; ++w) {
            const long at = first_position(w);
            Word starts =
                gap_before ? bits_at(left, words, at - 1) & bits_at(blank, words, at - 1) : left[w];
            starts &= bits_at(ends, words, at + run);
            if (gap_after) {
                starts &= right_bits(k + 1, at + run + 1) & bits_at(blank, words, at + run);
            } else {
                starts &= right_bits(k + 1, at + run);
            }
            gathered[w] |= starts;
            if (starts != 0) {
                first = std::min(first, static_cast<int>(at) + std::countr_zero(starts));
                last = static_cast<int>(at) + word_bits - 1 - std::countl_zero(starts);
            }
        }
        if (last < 0) {
            return false;
        }
        first_start_[k] = first;
        last_start_[k] = last;
    }
    // Every start spreads over the run's cells: doubling the spread each time.
    for (std::size_t e = 0; e < end_keys_.size(); ++e) {
        const int lengths = length_ + 1;
        const int run = end_keys_[e] % lengths;
        Word* spread = set_in(key_starts_, e);
        int covered = 1;
        while (covered < run) {
            const int step = std::min(covered, run - covered);
            for (std::size_t w = words; w-- > 0;) {
                spread[w] |= bits_at(spread, words, first_position(w) - step);
            }
            covered += step;
        }
        Word* covers = &coverage_[(1 + static_cast<std::size_t>(end_keys_[e] / lengths)) * words];
        for (std::size_t w = 0; w < words; ++w) {
            covers[w] |= spread[w];
        }
    }
    for (int i = 0; i < length_; ++i) {
        cells[i] = static_cast<ColorSet>(bit_of(blank_possible, i));
    }
    for (std::size_t c = 0; c < line_colors_.size(); ++c) {
        const Word* covers = &coverage_[(1 + c) * words];
        const int bit = line_colors_[c];
        for (int i = 0; i < length_; ++i) {
            cells[i] |= static_cast<ColorSet>(bit_of(covers, i) << bit);
        }
    }
    return true;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/propagator.hpp"

#include <algorithm>
#include <bit>

// Narrows the cells of a grid line by line until no queued line is left or one contradicts its
// clues. Lines wait in a ring queue, each at most once, and a deduction queues the crossing lines
// of the cells it changed. Changes go through set_cell, which logs the old value on a trail, keeps
// the count of undecided cells and updates the packed keys of the row and the column; undo takes
// the trail back. The cache comes into use with the first undo. The constructor queues every line
// and packs its key from the starting cells.
Propagator::Propagator(const SolverProblem& problem)
    : problem_(&problem), cells_(static_cast<std::size_t>(problem.cell_count())),
      queue_(static_cast<std::size_t>(problem.line_count())),
      queued_(static_cast<std::size_t>(problem.line_count()), 0), cache_(problem.color_count()),
      width_reciprocal_(
          problem.width() < 2 ? 0 : ~uint64_t{0} / static_cast<uint64_t>(problem.width()) + 1) {
    for (int cell = 0; cell < problem.cell_count(); ++cell) {
        cells_[cell] = problem.initial_values(cell);
        undecided_ += is_decided(cells_[cell]) ? 0 : 1;
    }
    int longest = 0;
    for (int line = 0; line < problem.line_count(); ++line) {
        longest = std::max(longest, problem.line(line).length);
        enqueue(line);
    }
    line_before_.resize(static_cast<std::size_t>(longest));
    line_after_.resize(static_cast<std::size_t>(longest));

    // The extra last entry lets every key end where the next begins: at 32 cells per word, lines
    // of 10 and 40 cells give offsets 0, 1 and 3.
    key_offsets_.resize(static_cast<std::size_t>(problem.line_count()) + 1);
    for (int line = 0; line < problem.line_count(); ++line) {
        key_offsets_[line + 1] =
            key_offsets_[line] +
            cache_.words_for(static_cast<std::size_t>(problem.line(line).length));
    }
    line_keys_.resize(key_offsets_.back());
    for (int line = 0; line < problem.line_count(); ++line) {
        const SolverProblem::Line& shape = problem.line(line);
        // A line's cells lie stride apart, while pack wants them side by side.
        for (int i = 0; i < shape.length; ++i) {
            line_before_[i] = cells_[shape.first_cell + i * shape.stride];
        }
        cache_.pack(
            std::span<const ColorSet>(line_before_.data(), static_cast<std::size_t>(shape.length)),
            &line_keys_[key_offsets_[line]]);
    }
}

// Keeps the cell and its two line keys in step. The trail and the undecided count are left to the
// callers, as set_cell and undo treat them differently.
void Propagator::write_cell(int cell, ColorSet value) {
    cells_[cell] = value;
    // cell / width without a division: exact for every 32-bit cell number and width from 2.
    const int row = width_reciprocal_ == 0
                        ? cell
                        : static_cast<int>((static_cast<unsigned __int128>(width_reciprocal_) *
                                            static_cast<uint32_t>(cell)) >>
                                           64);
    const std::size_t x = static_cast<std::size_t>(cell - row * problem_->width());
    const std::size_t y = static_cast<std::size_t>(row);
    const std::size_t per_word = cache_.cells_per_word();
    const int bits = cache_.bits_per_cell();
    const uint64_t mask = (uint64_t{1} << bits) - 1;
    auto update = [&](int line, std::size_t position) {
        uint64_t& word = line_keys_[key_offsets_[line] + position / per_word];
        const int shift = static_cast<int>(position % per_word) * bits;
        // Clears the cell's old bits before setting the new ones. At 2 bits per cell, position 35
        // is in word 1 at bit 6.
        word = (word & ~(mask << shift)) | (static_cast<uint64_t>(value) << shift);
    };
    update(row, x);
    update(problem_->height() + static_cast<int>(x), y);
}

void Propagator::set_cell(int cell, ColorSet value) {
    const ColorSet before = cells_[cell];
    trail_.push_back(Change{cell, before});
    undecided_ += (is_decided(before) ? 1 : 0) - (is_decided(value) ? 1 : 0);
    write_cell(cell, value);
}

// If no value would remain, the cell keeps its old set and only the queue is emptied. A real
// change queues both lines through the cell, as neither has seen it yet.
bool Propagator::narrow(int cell, ColorSet allowed) {
    const ColorSet value = cells_[cell] & allowed;
    if (value == 0) {
        clear_queue();
        return false;
    }
    if (value != cells_[cell]) {
        set_cell(cell, value);
        enqueue(problem_->row_of(cell));
        enqueue(problem_->column_line_of(cell));
    }
    return true;
}

void Propagator::undo(std::size_t to) {
    // Up to the first undo, narrowing only takes values away, so earlier line states do not come
    // back and the cache would gain nothing.
    revisiting_ = true;
    // The target is an earlier trail size. Changes come off newest first, so a cell changed twice
    // ends with its oldest logged value.
    while (trail_.size() > to) {
        const Change change = trail_.back();
        trail_.pop_back();
        undecided_ +=
            (is_decided(cells_[change.cell]) ? 1 : 0) - (is_decided(change.before) ? 1 : 0);
        write_cell(change.cell, change.before);
    }
    clear_queue();
}

void Propagator::enqueue(int line) {
    if (queued_[line]) {
        return;
    }
    queued_[line] = 1;
    // As queued_ admits a line only once, the ring cannot overflow. With 8 lines, head 6 and size
    // 3, the next place is 9 % 8 = 1.
    queue_[(queue_head_ + queue_size_) % queue_.size()] = line;
    ++queue_size_;
}

void Propagator::clear_queue() {
    while (queue_size_ > 0) {
        queued_[queue_[queue_head_]] = 0;
        queue_head_ = (queue_head_ + 1) % queue_.size();
        --queue_size_;
    }
}

Propagator::Outcome Propagator::propagate(long budget) {
    while (queue_size_ > 0) {
        // A negative budget never reaches 0 and so sets no limit. When the budget runs out, the
        // remaining lines stay queued for a later call.
        if (budget == 0) {
            return Outcome::OUT_OF_BUDGET;
        }
        const int line = queue_[queue_head_];
        queue_head_ = (queue_head_ + 1) % queue_.size();
        --queue_size_;
        // Cleared before the deduction, so that later changes can queue the line again.
        queued_[line] = 0;
        if (!deduce_line(line)) {
            clear_queue();
            return Outcome::CONTRADICTION;
        }
        if (budget > 0) {
            --budget;
        }
    }
    return Outcome::FIXED_POINT;
}

// The crossing line of every cell that changed goes into the queue; the line itself needs no
// second pass, since the exact deduction finds all it can at once.
bool Propagator::deduce_line(int line) {
    ++line_deductions_;
    const SolverProblem::Line& shape = problem_->line(line);
    const bool is_row = line < problem_->height();
    auto apply = [&](int i, ColorSet value) {
        const int cell = shape.first_cell + i * shape.stride;
        set_cell(cell, value);
        // Cell i of a row lies in column i, and cell i of a column in row i.
        enqueue(is_row ? problem_->height() + i : i);
    };
    uint64_t* key = &line_keys_[key_offsets_[line]];
    const std::span<const uint64_t> key_words(key, key_offsets_[line + 1] - key_offsets_[line]);
    const LineCache::Found found = revisiting_ ? cache_.find(line, key_words) : LineCache::Found{};
    if (found.lookup == LineCache::Lookup::CONTRADICTION) {
        return false;
    }
    if (found.lookup == LineCache::Lookup::SOLVED) {
        // Only the cells whose packed bits differ change.
        const std::size_t per_word = cache_.cells_per_word();
        const int bits = cache_.bits_per_cell();
        for (std::size_t w = 0; w < key_words.size(); ++w) {
            // Copied first, because apply rewrites this key word while the loop runs.
            const uint64_t before = key[w];
            const uint64_t after = found.result[w];
            for (uint64_t differ = before ^ after; differ != 0;) {
                // The lowest differing bit names the cell: at 2 bits per cell, bit 5 belongs to
                // slot 2. All bits of that cell are then cleared from differ, so it is applied
                // once.
                const std::size_t slot = static_cast<std::size_t>(std::countr_zero(differ)) /
                                         static_cast<std::size_t>(bits);
                const std::size_t i = w * per_word + slot;
                apply(static_cast<int>(i), cache_.cell_of(&after, slot));
                differ &= ~(((uint64_t{1} << bits) - 1) << (slot * static_cast<std::size_t>(bits)));
            }
        }
        return true;
    }
    const std::span<ColorSet> before(line_before_.data(), static_cast<std::size_t>(shape.length));
    const std::span<ColorSet> after(line_after_.data(), before.size());
    for (int i = 0; i < shape.length; ++i) {
        // The solver narrows one copy in place; the other shows afterwards which cells changed.
        before[i] = after[i] = cells_[shape.first_cell + i * shape.stride];
    }
    const bool solved = line_solver_.solve(problem_->clues(line), after);
    // Must come before the changes are applied, since key_words views the live key, which apply
    // would turn into that of the narrowed line.
    if (revisiting_) {
        cache_.store(line, key_words, after, !solved);
    }
    if (!solved) {
        return false;
    }
    for (int i = 0; i < shape.length; ++i) {
        if (after[i] != before[i]) {
            apply(i, after[i]);
        }
    }
    return true;
}

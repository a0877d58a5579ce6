#include "solver/propagator.hpp"

#include <algorithm>

Propagator::Propagator(const SolverProblem& problem)
    : problem_(&problem), cells_(static_cast<std::size_t>(problem.cell_count())),
      queue_(static_cast<std::size_t>(problem.line_count())),
      queued_(static_cast<std::size_t>(problem.line_count()), 0), cache_(problem.color_count()) {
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
}

void Propagator::set_cell(int cell, ColorSet value) {
    const ColorSet before = cells_[cell];
    trail_.push_back(Change{cell, before});
    undecided_ += (is_decided(before) ? 1 : 0) - (is_decided(value) ? 1 : 0);
    cells_[cell] = value;
}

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
    revisiting_ = true;
    while (trail_.size() > to) {
        const Change change = trail_.back();
        trail_.pop_back();
        undecided_ +=
            (is_decided(cells_[change.cell]) ? 1 : 0) - (is_decided(change.before) ? 1 : 0);
        cells_[change.cell] = change.before;
    }
    clear_queue();
}

void Propagator::enqueue(int line) {
    if (queued_[line]) {
        return;
    }
    queued_[line] = 1;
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
        if (budget == 0) {
            return Outcome::OUT_OF_BUDGET;
        }
        const int line = queue_[queue_head_];
        queue_head_ = (queue_head_ + 1) % queue_.size();
        --queue_size_;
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
    const std::span<ColorSet> before(line_before_.data(), static_cast<std::size_t>(shape.length));
    const std::span<ColorSet> after(line_after_.data(), before.size());
    for (int i = 0; i < shape.length; ++i) {
        before[i] = after[i] = cells_[shape.first_cell + i * shape.stride];
    }
    switch (revisiting_ ? cache_.find(line, after) : LineCache::Lookup::MISS) {
    case LineCache::Lookup::CONTRADICTION:
        return false;
    case LineCache::Lookup::SOLVED:
        break;
    case LineCache::Lookup::MISS: {
        const bool solved = line_solver_.solve(problem_->clues(line), after);
        if (revisiting_) {
            cache_.store(line, before, after, !solved);
        }
        if (!solved) {
            return false;
        }
        break;
    }
    }
    const bool is_row = line < problem_->height();
    for (int i = 0; i < shape.length; ++i) {
        if (after[i] == before[i]) {
            continue;
        }
        const int cell = shape.first_cell + i * shape.stride;
        set_cell(cell, after[i]);
        enqueue(is_row ? problem_->column_line_of(cell) : problem_->row_of(cell));
    }
    return true;
}

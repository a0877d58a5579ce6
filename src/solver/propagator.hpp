// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "solver/color_set.hpp"
#include "solver/exact_line_solver.hpp"
#include "solver/line_cache.hpp"
#include "solver/solver_problem.hpp"

#include <cstdint>
#include <vector>

// The cells of a search in progress and the line deduction that narrows them. Every change
// goes onto an undo trail, so a search returns to an earlier state by undoing to a mark
// instead of copying grids; lines whose cells changed wait in a queue to be deduced again.
class Propagator {
public:
    struct Change {
        int cell = 0;
        ColorSet before = 0;
    };
    enum class Outcome { FIXED_POINT, CONTRADICTION, OUT_OF_BUDGET };

    // Every cell starts with its initial values and every line waits in the queue.
    explicit Propagator(const SolverProblem& problem);

    const SolverProblem& problem() const { return *problem_; }
    ColorSet cell(int index) const { return cells_[index]; }
    const std::vector<ColorSet>& cells() const { return cells_; }
    int undecided_cells() const { return undecided_; }

    // Keeps only the allowed values of a cell; false when none is left (the cell is then
    // unchanged and the queue emptied).
    bool narrow(int cell, ColorSet allowed);
    // Deduces queued lines until none is left, a line contradicts its cells (the queue is then
    // emptied) or, when budget is not negative, after that many line deductions.
    Outcome propagate(long budget = -1);

    std::size_t mark() const { return trail_.size(); }
    // Back to the state when mark() returned `to`.
    void undo(std::size_t to);
    const std::vector<Change>& trail() const { return trail_; }

    long line_deductions() const { return line_deductions_; }

private:
    bool deduce_line(int line);
    void enqueue(int line);
    void clear_queue();
    void set_cell(int cell, ColorSet value);
    // Stores the value and keeps the packed keys of the cell's row and column up to date.
    void write_cell(int cell, ColorSet value);

    const SolverProblem* problem_;
    std::vector<ColorSet> cells_;
    int undecided_ = 0;
    std::vector<Change> trail_;
    std::vector<int> queue_; // a ring of line numbers
    std::size_t queue_head_ = 0;
    std::size_t queue_size_ = 0;
    std::vector<uint8_t> queued_;
    std::vector<ColorSet> line_before_;
    std::vector<ColorSet> line_after_;
    ExactLineSolver line_solver_;
    LineCache cache_;
    // Until the first undo every line deduction sees a line state that is new (cells only
    // narrow), so the cache is left out until then.
    bool revisiting_ = false;
    // Every line's cells packed as the cache's key, kept up to date with every change.
    std::vector<uint64_t> line_keys_;
    std::vector<std::size_t> key_offsets_; // per line, and one past the last
    uint64_t width_reciprocal_; // 2^64 / width rounded up; 0 for a width of 1
    long line_deductions_ = 0;
};

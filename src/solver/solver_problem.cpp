// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/solver_problem.hpp"

#include "model/clues.hpp"
#include "model/puzzle.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

// Shared by all missing lists, so that clues_or_empty() can return a reference that stays valid.
const ClueList no_clues;

// A missing list (a file without clues for one direction) is an empty line.
const ClueList& clues_or_empty(const std::vector<ClueList>& lists, int index) {
    return static_cast<std::size_t>(index) < lists.size() ? lists[index] : no_clues;
}

} // namespace

SolverProblem::SolverProblem(const Puzzle& puzzle)
    : width_(puzzle.width()), height_(puzzle.height()) {
    // Numbers colours in order of first use, from 1: red, blue, red gives 1, 2, 1. The limit is
    // checked before a new colour is added; a known one still passes when the list is full.
    auto number_of = [this](const Color& color) {
        auto known = std::find(colors_.begin(), colors_.end(), color);
        if (known != colors_.end()) {
            return static_cast<int>(known - colors_.begin()) + 1;
        }
        if (colors_.size() == max_solver_colors) {
            throw std::runtime_error("The solver can handle at most " +
                                     std::to_string(max_solver_colors) +
                                     " colours, and this puzzle has more.");
        }
        colors_.push_back(color);
        return static_cast<int>(colors_.size());
    };
    auto add_line = [&](const ClueList& list, int first_cell, int stride, int length) {
        // The start index is taken before the clues are appended, so the count is the growth of
        // clues_. After 7 earlier clues, a line with two gets first_clue 7 and count 9 - 7 = 2.
        Line line{first_cell, stride, length, static_cast<int>(clues_.size()), 0};
        if (!is_empty_line_clues(list)) {
            for (const Clue& clue : list) {
                if (clue.length != 0) {
                    // A negative length can never be placed; it stays and makes the line fail.
                    clues_.push_back(LineClue{clue.length, number_of(clue.color)});
                }
            }
        }
        line.clue_count = static_cast<int>(clues_.size()) - line.first_clue;
        lines_.push_back(line);
    };
    for (int y = 0; y < height_; ++y) {
        add_line(clues_or_empty(puzzle.row_clues, y), y * width_, 1, width_);
    }
    for (int x = 0; x < width_; ++x) {
        add_line(clues_or_empty(puzzle.column_clues, x), x, width_, height_);
    }

    // Each line starts with blank, so blank survives the intersection below. A row using red and
    // blue that crosses a column using blue and green leaves blank and blue; a line without clues
    // leaves just blank.
    std::vector<ColorSet> used(lines_.size(), blank_value);
    for (int l = 0; l < line_count(); ++l) {
        for (const LineClue& clue : clues(l)) {
            used[l] |= color_value(clue.color);
        }
    }
    initial_.resize(static_cast<std::size_t>(cell_count()));
    for (int cell = 0; cell < cell_count(); ++cell) {
        initial_[cell] = used[row_of(cell)] & used[column_line_of(cell)];
    }
}

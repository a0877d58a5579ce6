// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/color.hpp"
#include "solver/color_set.hpp"

#include <span>
#include <vector>

struct Puzzle;

// A puzzle in the terms the solving engines work in: a flat array of cells, row-major, each a
// ColorSet; the distinct clue colours numbered from 1; and every row (lines 0 .. height-1)
// and column (lines height ..) as its clues and the positions of its cells.
class SolverProblem {
public:
    struct Line {
        int first_cell = 0;
        int stride = 1;
        int length = 0;
        int first_clue = 0;
        int clue_count = 0;
    };

    // Throws std::runtime_error when the clues use more colours than a ColorSet holds.
    explicit SolverProblem(const Puzzle& puzzle);

    int width() const { return width_; }
    int height() const { return height_; }
    int cell_count() const { return width_ * height_; }
    int line_count() const { return static_cast<int>(lines_.size()); }
    const Line& line(int index) const { return lines_[index]; }
    std::span<const LineClue> clues(int line) const {
        return {clues_.data() + lines_[line].first_clue,
                static_cast<std::size_t>(lines_[line].clue_count)};
    }
    int row_of(int cell) const { return cell / width_; }
    int column_line_of(int cell) const { return height_ + cell % width_; }
    // Colour number c (>= 1) as the puzzle's colour.
    const Color& color(int number) const { return colors_[number - 1]; }
    int color_count() const { return static_cast<int>(colors_.size()); }
    // Blank, and every colour that both the cell's row and its column use.
    ColorSet initial_values(int cell) const { return initial_[cell]; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Color> colors_;
    std::vector<LineClue> clues_;
    std::vector<Line> lines_;
    std::vector<ColorSet> initial_;
};

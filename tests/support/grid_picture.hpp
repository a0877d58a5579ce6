// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/cell.hpp"
#include "model/color.hpp"
#include "model/puzzle.hpp"

#include <string>
#include <vector>

// A grid written as rows of '#' (filled), 'x' (blank) and '.' (unknown), for tests that set
// up and check cells at a glance.
using Picture = std::vector<std::string>;

// The colour paint() uses when none is given. picture_of() shows a filled cell of any colour as
// '#', so colours need their own check.
inline constexpr Color ink{255, 0, 0};

// Indexes the result as [row][column], while the grid takes the column first.
inline Picture picture_of(const Puzzle& puzzle) {
    Picture rows;
    for (int row = 0; row < puzzle.height(); ++row) {
        std::string text;
        for (int column = 0; column < puzzle.width(); ++column) {
            const CellState s = puzzle.grid.at(column, row).state;
            text += s == CellState::FILLED ? '#' : s == CellState::BLANK ? 'x' : '.';
        }
        rows.push_back(text);
    }
    return rows;
}

// Starts at the top left corner and touches only cells the picture covers; a shorter row or
// picture leaves the rest as it was.
inline void paint(Puzzle& puzzle, const Picture& rows, const Color& color = ink) {
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        for (int column = 0; column < static_cast<int>(rows[row].size()); ++column) {
            switch (rows[row][column]) {
            case '#':
                puzzle.set_filled(column, row, color);
                break;
            case 'x':
                puzzle.set_blank(column, row);
                break;
            // A '.' resets the cell to unknown instead of skipping it, and so does any other
            // character.
            default:
                puzzle.set_unknown(column, row);
                break;
            }
        }
    }
}

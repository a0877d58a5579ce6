// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/color.hpp"

#include <cstdint>

enum class CellState : int32_t {
    UNKNOWN = 0,
    FILLED = 1,
    BLANK = 2,
};

// The colour only means something while the cell is filled; making a cell unknown or blank
// keeps whatever colour it had.
struct Cell {
    CellState state = CellState::UNKNOWN;
    Color color;

    bool is_filled() const { return state == CellState::FILLED; }
    bool is_blank() const { return state == CellState::BLANK; }
    bool is_unknown() const { return state == CellState::UNKNOWN; }

    // Field by field, stale colours of unknown and blank cells included.
    friend bool operator==(const Cell&, const Cell&) = default;
};

// Whether two cells show the same thing: equal states, and equal colours when filled.
inline bool same_appearance(const Cell& a, const Cell& b) {
    return a.state == b.state && (a.state != CellState::FILLED || a.color == b.color);
}

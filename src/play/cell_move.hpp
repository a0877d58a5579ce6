// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/cell.hpp"
#include "model/color.hpp"
#include "play/grid_point.hpp"

// One change of one cell, as the rules of play and editing make it from the player's input:
// the cell becomes state (a filled cell takes color).
struct CellMove {
    GridPoint cell;
    CellState state = CellState::UNKNOWN;
    Color color;
    // A stroke's cells animate and their lines count as stroked (auto-cross looks at them);
    // a drawn shape goes onto the grid at once.
    bool stroked = true;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/cell_animations.hpp"

#include "model/cell.hpp"

// An age grows by at most settled_age past a young one, in a byte.
static_assert(2 * CellAnimations::settled_age <= 255);

CellAnimations CellAnimations::starting(const PuzzleGrid& grid) {
    CellAnimations animations;
    animations.ages.assign(grid.cells().size(), settled_age);
    for (std::size_t i = 0; i < grid.cells().size(); ++i) {
        if (!grid.cells()[i].is_unknown()) {
            animations.ages[i] = 0;
            animations.any_young = true;
        }
    }
    animations.previous_states.assign(grid.cells().size(), static_cast<uint8_t>(CellState::UNKNOWN));
    return animations;
}

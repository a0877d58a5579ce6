// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/color.hpp"
#include "model/line_orientation.hpp"
#include "model/puzzle_grid.hpp"
#include "play/grid_point.hpp"

#include <optional>
#include <string>
#include <vector>

// What a hint tells the player about one line.
enum class HintKind {
    FILL,     // these unknown cells must be filled
    EMPTY,    // these unknown cells must be empty
    CONFLICT, // the line as it stands cannot match its clue
    WRONG,    // these cells differ from the puzzle's solution
};

// A hint: the line, what follows for it, and the cells it is about (none for a conflict).
// A fill hint has the colour of each of its cells, in the same order.
struct FoundHint {
    LineOrientation orientation = LineOrientation::ROW;
    int index = 0;
    HintKind kind = HintKind::FILL;
    std::vector<GridPoint> cells;
    std::vector<Color> colors;

    bool contradiction() const { return kind == HintKind::CONFLICT; }
};

// What the hint says, naming its line as the player counts, from 1: "Row 12: these 3 cells
// must be filled", "Column 7: this cell must be empty", "Row 27 cannot match its clue",
// "Row 27: this cell is wrong".
std::string hint_message(const FoundHint& hint);

// The first row of the cells that holds a mistake against the solution (a filled cell the
// solution has otherwise, or a blank one it fills), with every mistake of that row; nothing
// when there is none, or the solution is not one of this grid.
std::optional<FoundHint> find_wrong_cells(const PuzzleGrid& cells, const PuzzleGrid& solution);

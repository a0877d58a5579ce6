// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/clue_states.hpp"
#include "model/line_orientation.hpp"

#include <vector>

class ExactLineSolver;
struct Puzzle;

// What play shows about each row and column beyond its cells: the state of each of its clues
// (index = clue), and whether its known cells leave no arrangement of the clues at all.
struct LineStates {
    std::vector<std::vector<ClueState>> row_clues;
    std::vector<std::vector<ClueState>> column_clues;
    // Non-zero: in conflict.
    std::vector<char> row_conflicts;
    std::vector<char> column_conflicts;

    // One entry per line of the puzzle, every clue plain and no line in conflict.
    void reset(const Puzzle& puzzle);
    // Holds one entry per line of the puzzle.
    bool fits(const Puzzle& puzzle) const;
    // Works the line's states out again from its cells and the puzzle's solved lines (as
    // Puzzle::update_lines(false) left them); nothing for a line the states do not hold.
    void update(Puzzle& puzzle, LineOrientation orientation, int index, ExactLineSolver& scratch);
    // Plain for a clue or line they hold nothing for.
    ClueState clue_state(LineOrientation orientation, int line, int clue) const;
    bool in_conflict(LineOrientation orientation, int index) const;
};

// The states of every line. On a large puzzle with progress this is a lot of work, so the
// worker that reads the puzzle does it once, and the puzzle screen takes the result.
LineStates find_line_states(Puzzle& puzzle);

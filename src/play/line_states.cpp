// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/line_states.hpp"

#include "model/puzzle.hpp"
#include "model/puzzle_line.hpp"
#include "play/line_conflicts.hpp"

#include <cstddef>

// Holds the clue states and conflict flags of the rows and columns, so that drawing them needs
// only a lookup. reset() sizes the tables to the puzzle, update() then works out one line at a
// time, and find_line_states() does both for the whole puzzle. An index outside the tables is
// ignored by update() and reads as plain or not in conflict.
void LineStates::reset(const Puzzle& puzzle) {
    const auto plain_clues = [](const std::vector<ClueList>& lists, int lines) {
        std::vector<std::vector<ClueState>> states(static_cast<std::size_t>(lines));
        // A line without a clue list keeps an empty list of states, which clue_state() answers as
        // plain.
        for (int i = 0; i < lines && i < static_cast<int>(lists.size()); ++i) {
            states[i].assign(lists[i].size(), ClueState::PLAIN);
        }
        return states;
    };
    row_clues = plain_clues(puzzle.row_clues, puzzle.height());
    column_clues = plain_clues(puzzle.column_clues, puzzle.width());
    row_conflicts.assign(static_cast<std::size_t>(puzzle.height()), 0);
    column_conflicts.assign(static_cast<std::size_t>(puzzle.width()), 0);
}

bool LineStates::fits(const Puzzle& puzzle) const {
    const auto rows = static_cast<std::size_t>(puzzle.height());
    const auto columns = static_cast<std::size_t>(puzzle.width());
    // Compares the numbers of lines only, not how many clues each line has.
    return row_clues.size() == rows && row_conflicts.size() == rows &&
           column_clues.size() == columns && column_conflicts.size() == columns;
}

void LineStates::update(Puzzle& puzzle, LineOrientation orientation, int index,
                        ExactLineSolver& scratch) {
    const bool row = orientation == LineOrientation::ROW;
    std::vector<std::vector<ClueState>>& clues = row ? row_clues : column_clues;
    std::vector<char>& conflicts = row ? row_conflicts : column_conflicts;
    if (index < 0 || index >= static_cast<int>(clues.size()) ||
        index >= static_cast<int>(conflicts.size())) {
        return;
    }
    const std::vector<ClueList>& lists = row ? puzzle.row_clues : puzzle.column_clues;
    if (index < static_cast<int>(lists.size())) {
        find_clue_states(PuzzleLine{&puzzle, index, orientation}, clues[index]);
    }
    // Reads the puzzle's solved lines, so those must be up to date before this call; a solved line
    // is never in conflict.
    conflicts[index] = line_has_conflict(puzzle, orientation, index, scratch);
}

ClueState LineStates::clue_state(LineOrientation orientation, int line, int clue) const {
    const std::vector<std::vector<ClueState>>& clues =
        orientation == LineOrientation::ROW ? row_clues : column_clues;
    if (line < 0 || line >= static_cast<int>(clues.size()) || clue < 0 ||
        clue >= static_cast<int>(clues[line].size())) {
        return ClueState::PLAIN;
    }
    return clues[line][clue];
}

bool LineStates::in_conflict(LineOrientation orientation, int index) const {
    const std::vector<char>& conflicts =
        orientation == LineOrientation::ROW ? row_conflicts : column_conflicts;
    return index >= 0 && index < static_cast<int>(conflicts.size()) && conflicts[index];
}

LineStates find_line_states(Puzzle& puzzle) {
    // One solver serves every line, so its tables are reused instead of being built again for
    // each.
    ExactLineSolver scratch;
    LineStates states;
    states.reset(puzzle);
    for (int row = 0; row < puzzle.height(); ++row) {
        states.update(puzzle, LineOrientation::ROW, row, scratch);
    }
    for (int column = 0; column < puzzle.width(); ++column) {
        states.update(puzzle, LineOrientation::COLUMN, column, scratch);
    }
    return states;
}

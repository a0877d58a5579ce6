// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/color_palette.hpp"
#include "model/grid_snapshot.hpp"

#include <cstddef>
#include <deque>

// What one undo step brings back: the cells and the colours they may be painted in.
struct PuzzleState {
    GridSnapshot cells;
    ColorPalette palette;

    friend bool operator==(const PuzzleState&, const PuzzleState&) = default;
};

// The recorded states of a puzzle, oldest first, and the one that matches the puzzle now.
// Recording after undos drops the states that could have been redone.
class UndoHistory {
public:
    static constexpr std::size_t limit = 64;

    // Drops every state after the current one, then the oldest while the list is full, and
    // makes the new state the current one.
    void record(PuzzleState state);
    // The state before the current one, which becomes current; nullptr at the first state.
    const PuzzleState* step_back();
    // The state after the current one, which becomes current; nullptr at the last state.
    const PuzzleState* step_forward();
    void clear();

    bool empty() const { return states_.empty(); }
    std::size_t size() const { return states_.size(); }
    // Equals size() while the list is empty.
    std::size_t position() const { return position_; }
    const PuzzleState& current() const { return states_[position_]; }

private:
    std::deque<PuzzleState> states_;
    std::size_t position_ = 0;
};

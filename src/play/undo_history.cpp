// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/undo_history.hpp"

#include <utility>

// Keeps a bounded list of puzzle states and a cursor: recording appends at the end and moves the
// cursor there, while stepping moves the cursor alone, so undone states stay reachable until the
// next record.
void UndoHistory::record(PuzzleState state) {
    if (!states_.empty() && position_ + 1 < states_.size()) {
        states_.erase(states_.begin() + static_cast<std::ptrdiff_t>(position_) + 1, states_.end());
    }
    while (states_.size() >= limit) {
        states_.pop_front();
    }
    states_.push_back(std::move(state));
    // Taken from the size, since the erasing and popping above shift the indices.
    position_ = states_.size() - 1;
}

const PuzzleState* UndoHistory::step_back() {
    if (states_.empty() || position_ == 0) {
        return nullptr;
    }
    --position_;
    return &states_[position_];
}

const PuzzleState* UndoHistory::step_forward() {
    // With three states and position 1, one step reaches index 2; the next finds 2 + 1 >= 3 and
    // stops.
    if (states_.empty() || position_ + 1 >= states_.size()) {
        return nullptr;
    }
    ++position_;
    return &states_[position_];
}

void UndoHistory::clear() {
    states_.clear();
    position_ = 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/puzzle_session.hpp"

#include <cassert>
#include <utility>

PuzzleSession::PuzzleSession(Puzzle puzzle) : puzzle_(std::move(puzzle)), controller_(&puzzle_) {}

PuzzleSession::PuzzleSession(Puzzle puzzle, CellAnimations start)
    : puzzle_(std::move(puzzle)), controller_(&puzzle_, std::move(start)) {}

void PuzzleSession::apply_assists(const PlayAssists& assists) {
    controller_.set_auto_cross(!controller_.edit_mode() && assists.auto_cross);
}

void PuzzleSession::clear_cells() {
    puzzle_.clear_cells();
    controller_.mark_changed();
}

void PuzzleSession::shift(int dx, int dy) {
    puzzle_.shift(dx, dy);
    controller_.mark_changed();
}

void PuzzleSession::start_over() {
    clock_.set(0);
    clear_cells();
}

void PuzzleSession::take_picture(const Puzzle& picture) {
    std::map<std::string, std::string> properties = puzzle_.properties;
    puzzle_ = picture;
    puzzle_.properties = std::move(properties);
    // The controller notices the new cells (and a new size) at its next advance and records
    // them with the new palette as one undo step.
    definition_changed();
}

void PuzzleSession::definition_changed() {
    ++definition_revision_;
    controller_.mark_changed();
    assert(puzzle_.is_consistent());
}

void PuzzleSession::definition_changed_now() {
    ++definition_revision_;
    controller_.record_change();
    assert(puzzle_.is_consistent());
}

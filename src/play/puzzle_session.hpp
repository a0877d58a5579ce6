// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/puzzle.hpp"
#include "play/cell_animations.hpp"
#include "play/play_assists.hpp"
#include "play/play_clock.hpp"
#include "play/puzzle_controller.hpp"

#include <cstdint>

// One puzzle being played or edited, and everything about it that is not drawing: the
// puzzle itself (its clues, palette, properties and cells), the rules of play on it with the
// undo history, hints, assists and line states (PuzzleController), and the play clock. The
// puzzle screen, its panels and the overlays over it work on this one object.
//
// Changes are published by revision: the cells' revision changes with every cell change,
// the definition's with every change of the clues, palette, properties or size, so that
// drawing compares numbers instead of polling sizes and palettes.
class PuzzleSession {
public:
    explicit PuzzleSession(Puzzle puzzle);
    // With the cells' animations made ahead (see CellAnimations::starting).
    PuzzleSession(Puzzle puzzle, CellAnimations start);
    // The controller and the panels hold the puzzle's address.
    PuzzleSession(const PuzzleSession&) = delete;
    PuzzleSession& operator=(const PuzzleSession&) = delete;

    Puzzle& puzzle() { return puzzle_; }
    const Puzzle& puzzle() const { return puzzle_; }
    PuzzleController& controller() { return controller_; }
    const PuzzleController& controller() const { return controller_; }
    PlayClock& clock() { return clock_; }
    const PlayClock& clock() const { return clock_; }

    // The clue states and conflicts of every line, as of the last update in play.
    const LineStates& line_states() const { return controller_.line_states(); }

    uint64_t board_revision() const { return puzzle_.grid.revision(); }
    // Goes up with every change of the definition, made here or by an undo or redo.
    uint64_t definition_revision() const {
        return definition_revision_ + controller_.definition_revision();
    }

    // Every row and column matches its clues, as last checked.
    bool is_solved() const { return puzzle_.is_solved(); }
    // The player's choices of help; auto-cross only applies in play.
    void apply_assists(const PlayAssists& assists);

    // Changes of the whole puzzle, each one undo step.
    void clear_cells();
    void shift(int dx, int dy);
    // The player starts again: empty cells, the clock at zero.
    void start_over();
    // The editor takes another puzzle's size, colours and cells; the properties stay.
    void take_picture(const Puzzle& picture);
    // The clues, palette, properties or size were changed from outside (the properties
    // form, the colours window): one undo step, and a new definition revision.
    void definition_changed();
    // The same, recorded as its undo step at once: for changes made while the puzzle screen
    // gets no updates (the colours window over it), so that each is undone on its own.
    void definition_changed_now();

private:
    Puzzle puzzle_;
    PuzzleController controller_;
    PlayClock clock_;
    uint64_t definition_revision_ = 1;
};

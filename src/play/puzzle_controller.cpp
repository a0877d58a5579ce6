// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/puzzle_controller.hpp"

#include "model/puzzle.hpp"
#include "model/puzzle_line.hpp"
#include "play/cursor_jump.hpp"
#include "play/shape_raster.hpp"
#include "solver/line_deduction.hpp"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <deque>
#include <utility>

namespace {

// Resting this long on the neighbouring row or column releases the play-mode axis lock.
constexpr uint32_t lock_release_ms = 96;

// Subtracts two comparisons to give -1, 0 or 1: for -7 that is 0 - 1 = -1.
int sign(int value) {
    return (value > 0) - (value < 0);
}

// The number of cells a straight or diagonal stroke from a to b passes, both included.
int cells_between(GridPoint a, GridPoint b) {
    // A diagonal step advances on both axes at once, so the longer axis alone decides: from (2, 3)
    // to (6, 5) is max(4, 2) + 1 = 5 cells.
    return std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)) + 1;
}

std::set<int> all_indices(int count) {
    std::set<int> indices;
    for (int i = 0; i < count; ++i) {
        // The indices come in rising order, so the hint at the end spares the set a search for
        // each one.
        indices.insert(indices.end(), i);
    }
    return indices;
}

} // namespace

PuzzleController::PuzzleController(Puzzle* puzzle)
    : PuzzleController(puzzle, puzzle ? CellAnimations::starting(puzzle->grid) : CellAnimations{}) {
}

// Takes over animation arrays prepared by the caller. With a null puzzle nothing is set up, and
// the methods that need a puzzle return early.
PuzzleController::PuzzleController(Puzzle* puzzle, CellAnimations start) : puzzle_(puzzle) {
    if (!puzzle_) {
        return;
    }
    cell_columns_ = puzzle_->width();
    cell_rows_ = puzzle_->height();
    const std::size_t count =
        static_cast<std::size_t>(cell_columns_) * static_cast<std::size_t>(cell_rows_);
    // Both arrays are indexed by row * width + column, so a set that lacks one entry per cell is
    // dropped and built again from the grid.
    if (start.ages.size() != count || start.previous_states.size() != count) {
        start = CellAnimations::starting(puzzle_->grid);
    }
    cell_anim_ = std::move(start.ages);
    prev_state_ = std::move(start.previous_states);
    cells_animating_ = start.any_young;
    // The young cells of the start state are not listed in young_cells_, so every cell has to be
    // swept until all have settled.
    age_every_cell_ = cells_animating_;
}

void PuzzleController::set_edit_mode(bool edit_mode) {
    edit_mode_ = edit_mode;
    // Line states are not kept current in edit mode, so all of them must be worked out again on
    // the way back to play.
    line_states_stale_ = true;
}

void PuzzleController::place_cursor(GridPoint cell, bool shown) {
    if (!has_cells()) {
        return;
    }
    cursor_column_ = std::clamp(cell.x, 0, puzzle_->width() - 1);
    cursor_row_ = std::clamp(cell.y, 0, puzzle_->height() - 1);
    cursor_shown_ = shown;
}

void PuzzleController::set_solution(std::optional<PuzzleGrid> solution) {
    solution_ = std::move(solution);
}

// Compares the puzzle with the size the per-cell arrays were made for. False means that the puzzle
// was resized and adapt_to_puzzle_size() has not run yet.
bool PuzzleController::matches_puzzle_size() const {
    return puzzle_ && puzzle_->width() == cell_columns_ && puzzle_->height() == cell_rows_;
}

bool PuzzleController::has_cells() const {
    return puzzle_ && puzzle_->width() > 0 && puzzle_->height() > 0 && matches_puzzle_size();
}

// Also false while the sizes disagree, so the code that checks a cell here leaves the grid and the
// arrays alone until the controller has adapted.
bool PuzzleController::in_grid(int column, int row) const {
    return has_cells() && column >= 0 && row >= 0 && column < puzzle_->width() &&
           row < puzzle_->height();
}

// Does one frame of work. Ages move on during a stroke, but line updates, recording and hints wait
// until it is over, so a whole stroke becomes a single undo step.
void PuzzleController::advance(uint32_t elapsed_ms) {
    if (!puzzle_) {
        return;
    }
    // Before anything reads a cell: the puzzle may have changed its size under the controller.
    if (!matches_puzzle_size()) {
        adapt_to_puzzle_size();
        dirty_ = true;
    }
    advance_ages(elapsed_ms);
    if (stroke_in_progress()) {
        return;
    }
    // Comes before the recording below, so that the cells auto-cross blanks belong to the same
    // undo step as the stroke that solved the line.
    bring_lines_up_to_date();
    if (dirty_) {
        // With an empty history this records the starting point, which counts neither as a
        // modification nor as a change.
        modified_ = !history_.empty();
        change_count_ += modified_ ? 1 : 0;
        dirty_ = false;
        history_.record(current_state());
        clear_hints();
    }
    if (hint_search_) {
        look_in_on_hint_search();
    }
    assert(cell_anim_.size() == prev_state_.size() &&
           cell_anim_.size() == static_cast<std::size_t>(cell_columns_) * cell_rows_);
    assert(history_.empty() || history_.position() < history_.size());
}

// Brings the lines up to date between calls of advance() once a stroke is over. It records
// nothing: dirty_ stays set, and the next advance() makes the undo step.
void PuzzleController::check_finished_strokes() {
    if (!puzzle_ || edit_mode_ || stroke_in_progress() || !matches_puzzle_size() ||
        (puzzle_->dirty_rows.empty() && puzzle_->dirty_columns.empty())) {
        return;
    }
    bring_lines_up_to_date();
}

void PuzzleController::advance_ages(uint32_t elapsed_ms) {
    if (!cells_animating_) {
        return;
    }
    // No cell has further to go than settled_age, so a longer frame adds nothing.
    const int step = static_cast<int>(std::min<uint32_t>(elapsed_ms, settled_age));
    // There are two ways to age. The full sweep is for when the young cells are not all listed,
    // after a start or a resize; otherwise only the listed cells are visited, which keeps a frame
    // cheap on a large grid.
    if (age_every_cell_) {
        bool young = false;
        for (uint8_t& age : cell_anim_) {
            if (age < settled_age) {
                age = static_cast<uint8_t>(age + step);
                young = young || age < settled_age;
            }
        }
        age_every_cell_ = young;
        cells_animating_ = young;
        // Cells stroked during the sweep were listed too. They have settled with the rest, and
        // leaving them listed would let a later stroke list them twice.
        if (!young) {
            young_cells_.clear();
        }
        return;
    }
    std::erase_if(young_cells_, [this, step](std::size_t index) {
        uint8_t& age = cell_anim_[index];
        age = static_cast<uint8_t>(age + step);
        return age >= settled_age;
    });
    cells_animating_ = !young_cells_.empty();
}

void PuzzleController::bring_lines_up_to_date() {
    if (edit_mode_) {
        puzzle_->update_lines(true);
        stroked_rows_.clear();
        stroked_columns_.clear();
        return;
    }
    // Copied before update_lines(), so that the lines changed up to now are known whatever that
    // call does to the puzzle's own sets.
    std::set<int> changed_rows = puzzle_->dirty_rows;
    std::set<int> changed_columns = puzzle_->dirty_columns;
    puzzle_->update_lines(false);
    if (auto_cross_) {
        // Relies on the solved lines that update_lines() has just left.
        cross_satisfied_lines();
    }
    // Cleared even with auto-cross off, so turning it on later does not cross lines from earlier
    // strokes.
    stroked_rows_.clear();
    stroked_columns_.clear();
    if (line_states_stale_) {
        line_states_stale_ = false;
        line_states_.reset(*puzzle_);
        // After a reset no line has a worked-out state, so the lines that changed are not enough
        // and all of them are updated.
        changed_rows = all_indices(puzzle_->height());
        changed_columns = all_indices(puzzle_->width());
    }
    update_line_states(changed_rows, changed_columns);
}

void PuzzleController::update_line_states(const std::set<int>& rows, const std::set<int>& columns) {
    for (int row : rows) {
        line_states_.update(*puzzle_, LineOrientation::ROW, row, line_scratch_);
    }
    for (int column : columns) {
        line_states_.update(*puzzle_, LineOrientation::COLUMN, column, line_scratch_);
    }
}

// Takes states worked out elsewhere, which saves the full pass over all lines. States of another
// size are refused, and the stale flag then stays as it was.
void PuzzleController::set_line_states(LineStates states) {
    if (!puzzle_ || !states.fits(*puzzle_)) {
        return;
    }
    line_states_ = std::move(states);
    line_states_stale_ = false;
}

// Blanks the unknown cells of solved lines, but only of lines the latest strokes changed; other
// solved lines keep their unknown cells.
void PuzzleController::cross_satisfied_lines() {
    if (!has_cells()) {
        return;
    }
    // Copies: crossing a row changes cells of columns that the player did not touch.
    const std::set<int> rows = stroked_rows_;
    const std::set<int> columns = stroked_columns_;
    for (int row : rows) {
        if (puzzle_->solved_rows.count(row)) {
            for (int column = 0; column < puzzle_->width(); ++column) {
                if (puzzle_->grid.at(column, row).is_unknown()) {
                    set_cell(column, row, CellState::BLANK);
                }
            }
        }
    }
    for (int column : columns) {
        if (puzzle_->solved_columns.count(column)) {
            for (int row = 0; row < puzzle_->height(); ++row) {
                if (puzzle_->grid.at(column, row).is_unknown()) {
                    set_cell(column, row, CellState::BLANK);
                }
            }
        }
    }
}

bool PuzzleController::line_in_conflict(LineOrientation orientation, int index) const {
    // In edit mode the stored states may be out of date, so they are not shown.
    return !edit_mode_ && line_states_.in_conflict(orientation, index);
}

ClueState PuzzleController::clue_state(LineOrientation orientation, int line, int clue) const {
    return edit_mode_ ? ClueState::PLAIN : line_states_.clue_state(orientation, line, clue);
}

// An unknown cell is never a mistake. A filled cell is one if the solution leaves it empty or
// gives it another colour, and a blank cell is one if the solution fills it.
bool PuzzleController::is_mistake(int column, int row) const {
    // Equal widths and equal cell counts together mean equal heights as well.
    if (!solution_ || !in_grid(column, row) || solution_->width() != puzzle_->grid.width() ||
        solution_->cells().size() != puzzle_->grid.cells().size()) {
        return false;
    }
    const Cell& cell = puzzle_->grid.at(column, row);
    const Cell& expected = solution_->at(column, row);
    if (cell.is_filled()) {
        return !expected.is_filled() || expected.color != cell.color;
    }
    return cell.is_blank() && expected.is_filled();
}

// Makes the controller's state agree with a resized puzzle: per-cell arrays, cursor, lock and
// solution. It must run before any per-cell array is indexed with the new width.
void PuzzleController::adapt_to_puzzle_size() {
    cell_columns_ = puzzle_->width();
    cell_rows_ = puzzle_->height();
    const std::size_t count =
        static_cast<std::size_t>(cell_columns_) * static_cast<std::size_t>(cell_rows_);
    // Entries stay at their index: when the width grows from 5 to 6, index 5 moves from cell (0,
    // 1) to cell (5, 0).
    cell_anim_.resize(count, settled_age);
    prev_state_.resize(count, static_cast<uint8_t>(CellState::UNKNOWN));
    // The cells kept their indices, not their places: one pass over all of them sorts it out.
    young_cells_.clear();
    age_every_cell_ = cells_animating_;
    cursor_column_ = 0;
    cursor_row_ = 0;
    cursor_shown_ = false;
    // A lock on a row or column that may no longer exist would paint outside the grid.
    axis_locked_ = false;
    stroked_rows_.clear();
    stroked_columns_.clear();
    line_states_stale_ = true;
    // A solution of the old size says nothing about the new grid.
    solution_.reset();
    // The resize is counted as a change here but not recorded. A caller that wants an undo step
    // sets dirty_ afterwards or records the state itself; restore() does neither.
    dirty_ = false;
    modified_ = true;
    ++change_count_;
    ++definition_revision_;
    // Called last, when the controller's sizes and arrays already match the puzzle.
    if (on_resize) {
        on_resize();
    }
}

void PuzzleController::set_cell(int column, int row, CellState new_state) {
    apply(CellMove{{column, row}, new_state, draw_color_});
}

// Writes one cell. A stroked move also restarts the cell's animation and notes the change for undo
// and auto-cross; any other move only writes, and its caller sees to dirty_.
void PuzzleController::apply(const CellMove& move) {
    const int column = move.cell.x;
    const int row = move.cell.y;
    if (!in_grid(column, row)) {
        return;
    }
    const CellState new_state = move.state;
    if (move.stroked) {
        const std::size_t index = static_cast<std::size_t>(row) * puzzle_->width() + column;
        const Cell old_cell = puzzle_->grid.at(column, row);
        const CellState old_state = old_cell.state;
        prev_state_[index] = static_cast<uint8_t>(old_state);
        // A cell that is still young is already listed or covered by the full sweep. Listing it
        // again would age it twice a frame.
        if (cell_anim_[index] >= settled_age) {
            young_cells_.push_back(index);
        }
        cell_anim_[index] = 0;
        cells_animating_ = true;
        // A filled cell painted in another colour is a change too (flood fill repaints
        // regions).
        const bool recoloured = new_state == CellState::FILLED && old_cell.color != move.color;
        // Painting a cell as it already was restarts its animation but makes no undo step.
        if (new_state != old_state || recoloured) {
            dirty_ = true;
            stroked_rows_.insert(row);
            stroked_columns_.insert(column);
        }
    }
    switch (new_state) {
    case CellState::FILLED:
        puzzle_->set_filled(column, row, move.color);
        break;
    case CellState::BLANK:
        puzzle_->set_blank(column, row);
        break;
    default:
        puzzle_->set_unknown(column, row);
        break;
    }
}

// Each mode touches only the kinds of cell it is meant for, so a stroke can run over others
// without harm to them: FILL passes over blank cells, and BLANK passes over filled ones.
void PuzzleController::apply_mode(StrokeMode mode, int column, int row) {
    if (!in_grid(column, row)) {
        return;
    }
    const Cell& cell = puzzle_->grid.at(column, row);
    const CellState state = cell.state;
    switch (mode) {
    case StrokeMode::FILL:
        // A cell of another colour is painted over: a colour is changed in one stroke.
        if (state == CellState::UNKNOWN || (cell.is_filled() && cell.color != draw_color_)) {
            set_cell(column, row, CellState::FILLED);
        }
        break;
    case StrokeMode::BLANK:
        if (state == CellState::UNKNOWN) {
            set_cell(column, row, CellState::BLANK);
        }
        break;
    case StrokeMode::CLEAR_FILLED:
        if (state == CellState::FILLED) {
            set_cell(column, row, CellState::UNKNOWN);
        }
        break;
    case StrokeMode::CLEAR_BLANK:
        if (state == CellState::BLANK) {
            set_cell(column, row, CellState::UNKNOWN);
        }
        break;
    }
}

// The first cell settles what the whole stroke does. Starting on a blank cell clears blanks
// whichever button is used, and starting on a filled cell without fill clears filled cells of any
// colour.
StrokeMode PuzzleController::mode_for(const Cell& start, bool fill) const {
    switch (start.state) {
    case CellState::FILLED:
        // Filling a cell of another colour repaints it; only the drawing colour clears.
        return fill && start.color != draw_color_ ? StrokeMode::FILL : StrokeMode::CLEAR_FILLED;
    case CellState::BLANK:
        return StrokeMode::CLEAR_BLANK;
    case CellState::UNKNOWN:
        break;
    }
    return fill ? StrokeMode::FILL : StrokeMode::BLANK;
}

// The position is stored without clamping, so the cursor may lie outside the grid and readers
// check it with in_grid(). A locked stroke holds the cursor on its row or column.
void PuzzleController::point_at(GridPoint cell) {
    cursor_shown_ = true;
    cursor_column_ = cell.x;
    cursor_row_ = cell.y;
    if (!edit_mode_ && axis_locked_) {
        (lock_axis_ == LineOrientation::ROW ? cursor_row_ : cursor_column_) = lock_line_;
    }
}

void PuzzleController::begin_mouse_stroke(GridPoint cell, bool fill) {
    if (!in_grid(cell.x, cell.y)) {
        return;
    }
    drag_mode_ = mode_for(puzzle_->grid.at(cell.x, cell.y), fill);
    mouse_stroke_ = true;
    stroke_start_ = cell;
    stroke_target_ = cell;
    stroke_fills_ = fill;
    if (tool_ == TOOL_FLOOD_FILL) {
        // The fill starts from the cursor, not from the cell passed in, so the cursor must already
        // be there.
        flood_fill(stroke_fills_);
    }
}

// Carries the stroke on for one frame: works out the axis lock, then the cell the stroke reaches,
// then paints with the pencil. Outside the grid nothing happens, so the stroke waits there.
void PuzzleController::continue_mouse_stroke(GridPoint cell, GridPoint previous, GridPoint end,
                                             uint32_t elapsed_ms, bool began) {
    if (!mouse_stroke_ || !in_grid(cell.x, cell.y)) {
        return;
    }
    // Rest is counted only while the pointer stays in one cell; entering another starts again from
    // 0.
    hover_ms_ = previous == cell ? hover_ms_ + elapsed_ms : 0;
    stroke_end_ = end;

    if (!edit_mode_) {
        const bool next_to_locked_line = lock_axis_ == LineOrientation::ROW
                                             ? std::abs(cell.y - lock_line_) == 1
                                             : std::abs(cell.x - lock_line_) == 1;
        // At 16 ms a frame, six frames of rest make the 96 ms. Brushing the neighbouring line for
        // less keeps the lock, and resting two lines away does not release it. The stroke then
        // starts afresh from this cell, so it can lock in a new direction.
        if (next_to_locked_line && hover_ms_ >= lock_release_ms) {
            axis_locked_ = false;
            stroke_start_ = cell;
        }
    }

    GridPoint target = cell;
    if (!edit_mode_ && axis_locked_) {
        if (lock_axis_ == LineOrientation::ROW) {
            // The previous position is moved onto the locked line too, or the walk below would
            // paint cells beside it.
            target.y = previous.y = lock_line_;
        } else {
            target.x = previous.x = lock_line_;
        }
    } else if (!edit_mode_) {
        // The direction is known once the pointer has left the start along one axis. From (4, 4),
        // reaching (4, 6) locks column 4, while reaching (5, 5) tells nothing and makes that cell
        // the new start.
        const bool same_column = cell.x == stroke_start_.x;
        const bool same_row = cell.y == stroke_start_.y;
        if (same_column && !same_row) {
            axis_locked_ = true;
            lock_axis_ = LineOrientation::COLUMN;
            lock_line_ = cell.x;
        } else if (same_row && !same_column) {
            axis_locked_ = true;
            lock_axis_ = LineOrientation::ROW;
            lock_line_ = cell.y;
        } else if (!same_row && !same_column) {
            stroke_start_ = cell;
        }
    }
    // The button went down this frame: the pointer's way here was not part of the stroke.
    if (began) {
        previous = target;
    }
    stroke_target_ = target;

    if (tool_ != TOOL_PENCIL) {
        return;
    }
    // The walk stops short of the target, so the target is painted here.
    apply_mode(drag_mode_, target.x, target.y);
    // Walk from where the pointer was, diagonal steps first, so fast moves leave no gaps.
    for (GridPoint step = previous; step != target;) {
        apply_mode(drag_mode_, step.x, step.y);
        // From (0, 0) to (3, 1) the walk paints (0, 0), (1, 1) and (2, 1).
        step.x += sign(target.x - step.x);
        step.y += sign(target.y - step.y);
    }
}

// A shape reaches the grid only here, on release, and only in edit mode; until then
// shape_preview() supplies its cells.
void PuzzleController::end_mouse_stroke(bool fill) {
    if (mouse_stroke_ && edit_mode_ && is_shape_tool(tool_)) {
        commit_shape(fill);
    }
    mouse_stroke_ = false;
    axis_locked_ = false;
}

void PuzzleController::begin_key_stroke(bool fill) {
    if (!cursor_shown_ || !in_grid(cursor_column_, cursor_row_)) {
        return;
    }
    stroke_start_ = stroke_end_ = stroke_target_ = cursor();
    key_stroke_ = true;
    stroke_fills_ = fill;
    // Copied before anything is painted, so that cancel_key_stroke() can put the cell back.
    key_stroke_start_cell_ = puzzle_->grid.at(cursor_column_, cursor_row_);
    key_mode_ = mode_for(key_stroke_start_cell_, fill);
    if (tool_ == TOOL_PENCIL) {
        apply_mode(key_mode_, cursor_column_, cursor_row_);
    } else if (tool_ == TOOL_FLOOD_FILL) {
        flood_fill(stroke_fills_);
    }
}

void PuzzleController::end_key_stroke(bool fill) {
    // Only a key stroke draws a shape: letting go of Ctrl after Ctrl+Z must not.
    const bool stroke_ended = key_stroke_;
    key_stroke_ = false;
    if (stroke_ended && edit_mode_ && cursor_shown_ && is_shape_tool(tool_)) {
        commit_shape(fill);
    }
}

// Takes back a key stroke whose end is still its start, as when the key turns out to be part of a
// shortcut. A stroke that ends elsewhere carries on.
void PuzzleController::cancel_key_stroke() {
    if (!key_stroke_ || stroke_end_ != stroke_start_ ||
        !in_grid(stroke_start_.x, stroke_start_.y)) {
        return;
    }
    key_stroke_ = false;
    if (tool_ != TOOL_PENCIL) {
        return;
    }
    apply(CellMove{stroke_start_, key_stroke_start_cell_.state, key_stroke_start_cell_.color});
    // Back as it was: nothing for undo to record.
    if (!history_.empty() && history_.current() == current_state()) {
        dirty_ = false;
    }
}

void PuzzleController::move_cursor(int dx, int dy, int steps) {
    if (!has_cells()) {
        return;
    }
    const int columns = puzzle_->width();
    const int rows = puzzle_->height();
    for (int i = 0; i < steps; ++i) {
        // The first step only reveals a hidden cursor where it is, without moving it.
        if (!cursor_shown_) {
            cursor_shown_ = true;
            continue;
        }
        cursor_column_ = std::clamp(cursor_column_ + dx, 0, columns - 1);
        cursor_row_ = std::clamp(cursor_row_ + dy, 0, rows - 1);
        // Painting happens at every step, so a move of several cells leaves no gaps in the stroke.
        if (key_stroke_ && tool_ == TOOL_PENCIL) {
            apply_mode(key_mode_, cursor_column_, cursor_row_);
        }
    }
    if (steps > 0 && key_stroke_) {
        stroke_end_ = stroke_target_ = cursor();
    }
}

void PuzzleController::jump_cursor(int dx, int dy) {
    if (has_cells()) {
        walk_cursor_to(cursor_jump_target(puzzle_->grid, cursor(), dx, dy));
    }
}

void PuzzleController::cursor_to_row_end(int dx) {
    if (has_cells()) {
        walk_cursor_to({dx < 0 ? 0 : puzzle_->width() - 1, cursor_row_});
    }
}

// Goes step by step instead of setting the position, so that a key stroke paints the cells on the
// way. The same step is repeated throughout, so the target must lie straight or exactly diagonally
// from the cursor.
void PuzzleController::walk_cursor_to(GridPoint target) {
    // Shown first, or move_cursor() would spend a step on revealing it and stop one cell short.
    cursor_shown_ = true;
    const int dx = sign(target.x - cursor_column_);
    const int dy = sign(target.y - cursor_row_);
    move_cursor(dx, dy,
                std::max(std::abs(target.x - cursor_column_), std::abs(target.y - cursor_row_)));
}

std::vector<GridPoint> PuzzleController::shape_preview() const {
    if (!stroke_in_progress()) {
        return {};
    }
    return shape_cells();
}

// Shapes may reach past the edges; the parts outside are dropped here for both the preview and the
// drawing, so the two agree.
std::vector<GridPoint> PuzzleController::shape_cells() const {
    std::vector<GridPoint> cells;
    for (const GridPoint& cell : rasterize_shape(tool_, stroke_start_, stroke_end_)) {
        if (in_grid(cell.x, cell.y)) {
            cells.push_back(cell);
        }
    }
    return cells;
}

std::string PuzzleController::stroke_measure() const {
    if (!stroke_in_progress() || !has_cells()) {
        return {};
    }
    // The pointer may be outside the grid, where no cells are drawn, so a shape is measured up to
    // the edge only.
    const auto clamped = [this](GridPoint cell) {
        return GridPoint{std::clamp(cell.x, 0, puzzle_->width() - 1),
                         std::clamp(cell.y, 0, puzzle_->height() - 1)};
    };
    switch (tool_) {
    case TOOL_PENCIL:
        // Uses the target instead of the pointer's end, so a locked stroke is measured along its
        // line.
        return std::to_string(cells_between(stroke_start_, stroke_target_));
    case TOOL_LINE:
        return std::to_string(cells_between(stroke_start_, clamped(stroke_end_)));
    case TOOL_RECTANGLE:
    case TOOL_ELLIPSE: {
        const GridPoint end = clamped(stroke_end_);
        // Width comes first: from (2, 1) to (6, 3) is 5 by 3.
        return std::to_string(std::abs(end.x - stroke_start_.x) + 1) + "\xC3\x97" +
               std::to_string(std::abs(end.y - stroke_start_.y) + 1);
    }
    case TOOL_FLOOD_FILL:
        break;
    }
    return {};
}

void PuzzleController::commit_shape(bool fill) {
    if (!has_cells()) {
        return;
    }
    const CellState state = fill ? CellState::FILLED : CellState::UNKNOWN;
    for (const GridPoint& cell : shape_cells()) {
        // Written without the stroke's bookkeeping, so the cells do not animate and dirty_ has to
        // be set below.
        apply(CellMove{cell, state, draw_color_, false});
    }
    dirty_ = true;
}

// Fills by whole runs: takes a cell from the queue, widens it left and right to the region's
// edges, sets the run, and queues the region's cells directly above and below. Cells that touch
// only at a corner are not connected.
void PuzzleController::flood_fill(bool fill) {
    if (!in_grid(cursor_column_, cursor_row_)) {
        return;
    }
    // A copy, since the fill overwrites this very cell while the region's state and colour are
    // still needed.
    const Cell seed = puzzle_->grid.at(cursor_column_, cursor_row_);
    const CellState region_state = seed.state;
    const Color region_color = seed.color;
    const CellState new_state = fill ? CellState::FILLED : CellState::UNKNOWN;
    // The region already is what it would become. Without this return its cells would still count
    // as inside after being set, and the queue would never empty.
    if (region_state == CellState::FILLED ? (fill && region_color == draw_color_)
                                          : region_state == new_state) {
        return;
    }

    // Every cell set below leaves the region (new state or new colour), so the fill ends.
    auto inside = [&](int column, int row) {
        if (!in_grid(column, row)) {
            return false;
        }
        const Cell& cell = puzzle_->grid.at(column, row);
        return cell.state == region_state &&
               (region_state != CellState::FILLED || cell.color == region_color);
    };
    std::deque<GridPoint> queue{{cursor_column_, cursor_row_}};
    while (!queue.empty()) {
        const GridPoint start = queue.front();
        queue.pop_front();
        // A cell may be queued from several neighbours and set before its turn comes.
        if (!inside(start.x, start.y)) {
            continue;
        }
        int left = start.x;
        while (inside(left - 1, start.y)) {
            --left;
        }
        int right = start.x;
        while (inside(right + 1, start.y)) {
            ++right;
        }
        for (int column = left; column <= right; ++column) {
            set_cell(column, start.y, new_state);
            if (inside(column, start.y - 1)) {
                queue.push_back({column, start.y - 1});
            }
            if (inside(column, start.y + 1)) {
                queue.push_back({column, start.y + 1});
            }
        }
    }
}

void PuzzleController::clear_history() {
    history_.clear();
    // Makes the next advance() record the present state as the new starting point for undo.
    dirty_ = true;
}

PuzzleState PuzzleController::current_state() const {
    // The palette goes with the cells, so that undoing a colour change brings the old colours
    // back.
    return PuzzleState{puzzle_->grid.snapshot(), puzzle_->palette};
}

// Records a change at once instead of at the next advance(). During a stroke it only marks the
// change, which is then recorded together with the stroke.
void PuzzleController::record_change() {
    if (!puzzle_ || stroke_in_progress()) {
        dirty_ = true;
        return;
    }
    if (!matches_puzzle_size()) {
        adapt_to_puzzle_size();
    }
    PuzzleState state = current_state();
    if (!history_.empty() && history_.current() == state) {
        return; // nothing to undo
    }
    modified_ = !history_.empty();
    change_count_ += modified_ ? 1 : 0;
    dirty_ = false;
    history_.record(std::move(state));
    clear_hints();
}

void PuzzleController::undo() {
    if (!puzzle_) {
        return;
    }
    // Null when there is no earlier step, and then nothing changes.
    if (const PuzzleState* state = history_.step_back()) {
        restore(*state);
    }
}

void PuzzleController::redo() {
    if (!puzzle_) {
        return;
    }
    if (const PuzzleState* state = history_.step_forward()) {
        restore(*state);
    }
}

void PuzzleController::restore(const PuzzleState& state) {
    puzzle_->restore(state.cells);
    // Moves the count that look_in_on_hint_search() compares, so a search begun on the old cells
    // is dropped.
    ++change_count_;
    // A restore is never recorded as a step of its own; adapting clears dirty.
    if (!matches_puzzle_size()) {
        adapt_to_puzzle_size();
    }
    if (!(puzzle_->palette == state.palette)) {
        puzzle_->palette = state.palette;
        ++definition_revision_;
    }
}

void PuzzleController::clear_hints() {
    // Hints for the cells as they were would mislead.
    hint_search_.reset();
    hinted_rows_.clear();
    hinted_columns_.clear();
    hint_cells_.clear();
    hint_.reset();
}

// One button with three outcomes: it cancels a running search, else removes the hint shown, else
// looks for a new one.
void PuzzleController::toggle_hints() {
    if (hint_search_) {
        hint_search_.reset();
        return;
    }
    if (hint_) {
        clear_hints();
    } else {
        find_hint();
    }
}

// The search itself is HintScan's. A small puzzle is searched at once, a large one on a
// copy in the background.
void PuzzleController::find_hint() {
    // Deduction goes by line index, so a puzzle without one clue list per row and column gets no
    // hint.
    if (!has_cells() || puzzle_->row_clues.size() != static_cast<std::size_t>(puzzle_->height()) ||
        puzzle_->column_clues.size() != static_cast<std::size_t>(puzzle_->width())) {
        return;
    }
    // Where the solution is known, a mistake is named as such: hints built on it would
    // only lead further astray.
    if (solution_) {
        if (std::optional<FoundHint> wrong = find_wrong_cells(puzzle_->grid, *solution_)) {
            take_hint(std::move(wrong));
            return;
        }
    }
    if (HintScan::fits_in_a_frame(*puzzle_)) {
        HintScan scan(*puzzle_);
        scan.finish();
        take_hint(scan.take_found());
        return;
    }
    hint_search_ = start_hint_search(*puzzle_, hint_search_gate_);
    // Lets a later frame tell whether the result still belongs to the present cells.
    hint_search_change_count_ = change_count_;
}

void PuzzleController::look_in_on_hint_search() {
    // Undo and redo change the cells without recording a change.
    if (change_count_ != hint_search_change_count_) {
        hint_search_.reset();
        return;
    }
    if (!hint_search_->done()) {
        return;
    }
    // Taken out before the reset, which destroys the job that holds it.
    std::optional<FoundHint> found = hint_search_->take_result();
    hint_search_.reset();
    take_hint(std::move(found));
}

void PuzzleController::take_hint(std::optional<FoundHint> found) {
    // Moves on even when nothing was found, so the end of a fruitless search can be noticed too.
    ++hint_revision_;
    if (!found) {
        return;
    }
    (found->orientation == LineOrientation::ROW ? hinted_rows_ : hinted_columns_)
        .insert(found->index);
    // Copied, because the hint itself is moved on the next line and keeps its own cells.
    hint_cells_ = found->cells;
    hint_ = std::move(found);
}

std::optional<double> PuzzleController::hint_search_progress() const {
    if (!hint_search_) {
        return std::nullopt;
    }
    return hint_search_->progress();
}

// True while advance() still has something to do: ages to run, a stroke or search to follow, or
// changes to bring up to date and record. Otherwise frames can be skipped.
bool PuzzleController::needs_every_frame() const {
    if (!puzzle_) {
        return false;
    }
    return cells_animating_ || dirty_ || stroke_in_progress() || hint_search_ ||
           !matches_puzzle_size() || !puzzle_->dirty_rows.empty() ||
           !puzzle_->dirty_columns.empty();
}

#include "model/puzzle.hpp"
#include "platform/input_handler.hpp"
#include "ui/puzzle_panel.hpp"
#include "ui/puzzle_panel_zoom.hpp"
#include "ui/raster.hpp"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

namespace {

constexpr int settled_age = 100;
// Resting this long on the neighbouring row or column releases the play-mode axis lock.
constexpr uint32_t lock_release_ms = 96;

constexpr int mode_fill = 0;
constexpr int mode_blank = 1;
constexpr int mode_clear_filled = 2;
constexpr int mode_clear_blank = 3;

constexpr int lock_to_row = 0;
constexpr int lock_to_column = 1;

constexpr std::initializer_list<Key> fill_press_keys{KEY_SPACE, KEY_RETURN, KEY_KP_ENTER,
                                                     KEY_INSERT, KEY_KP_0};
constexpr std::initializer_list<Key> blank_press_keys{KEY_BACKSPACE, KEY_DELETE, KEY_KP_PERIOD};
constexpr std::initializer_list<Key> fill_release_keys{KEY_SPACE, KEY_RETURN, KEY_KP_ENTER};
constexpr std::initializer_list<Key> blank_release_keys{KEY_LEFT_CTRL, KEY_RIGHT_CTRL,
                                                        KEY_BACKSPACE, KEY_DELETE, KEY_KP_PERIOD};

bool any_pressed(const InputHandler& input, std::initializer_list<Key> keys) {
    return std::any_of(keys.begin(), keys.end(), [&](Key key) { return input.key_pressed(key); });
}

bool any_released(const InputHandler& input, std::initializer_list<Key> keys) {
    return std::any_of(keys.begin(), keys.end(), [&](Key key) { return input.key_released(key); });
}

int presses(const InputHandler& input, Key key, Key keypad_key) {
    return input.key_press_count(key) + input.key_press_count(keypad_key);
}

int sign(int value) {
    return (value > 0) - (value < 0);
}

bool is_shape_tool(int tool) {
    return tool >= TOOL_LINE && tool <= TOOL_ELLIPSE;
}

} // namespace

uint32_t PuzzlePanel::next_tick_ms() const {
    if (!puzzle_) {
        return no_tick_due;
    }
    // A held stroke releases its axis lock after the pointer rests, so it needs the clock.
    const bool busy = cells_animating_ || cell_size_ != target_cell_size_ || mouse_stroke_ ||
                      key_stroke_ || panning_ || dirty_ || hint_search_ || !size_matches_puzzle();
    return busy ? tick_every_frame : no_tick_due;
}

void PuzzlePanel::update(uint32_t elapsed_ms, InputHandler& input, Rect clip) {
    if (!puzzle_) {
        return;
    }
    // Before anything reads a cell: the puzzle may have changed its size under the panel.
    if (!size_matches_puzzle()) {
        adapt_to_puzzle_size();
        dirty_ = true;
        hint_search_.reset();
    }

    if (cells_animating_) {
        cells_animating_ = false;
        const int step = static_cast<int>(std::min<uint32_t>(elapsed_ms, settled_age));
        for (int& age : cell_anim_) {
            if (age < settled_age) {
                age += step;
                cells_animating_ = cells_animating_ || age < settled_age;
            }
        }
    }

    if (cell_size_ != target_cell_size_) {
        zoom_animation_step(elapsed_ms);
    }

    if (!mouse_stroke_ && !key_stroke_) {
        puzzle_->update_lines(edit_mode_);
        if (dirty_) {
            modified_ = !history_.empty();
            record_snapshot();
            hinted_rows_.clear();
            hinted_columns_.clear();
            // Hints for the cells as they were would mislead.
            hint_search_.reset();
        }
    }
    if (hint_search_) {
        continue_hint_search();
    }

    update_mouse(elapsed_ms, input, clip);

    if (input.ctrl_down()) {
        if (input.key_pressed(KEY_Z)) {
            undo();
        } else if (input.key_pressed(KEY_Y)) {
            redo();
        }
    }

    update_keyboard(input);

    if (const int wheel = input.wheel_y(); wheel != 0) {
        target_cell_size_ = zoom_target_after(target_cell_size_, wheel);
        const Point pointer = input.mouse_position();
        zoom_anchor_x_ = pointer.x;
        zoom_anchor_y_ = pointer.y;
    }
}

bool PuzzlePanel::pointer_over_grid(Point pointer, Rect clip) const {
    return grid_left_ < pointer.x && pointer.x <= grid_left_ + puzzle_->width() * pitch() &&
           grid_top_ < pointer.y && pointer.y <= grid_top_ + puzzle_->height() * pitch() &&
           contains(clip, pointer);
}

void PuzzlePanel::update_mouse(uint32_t elapsed_ms, InputHandler& input, Rect clip) {
    const Point pointer = input.mouse_position();
    const bool over = has_cells() && pointer_over_grid(pointer, clip);
    const Point cell = cell_at(pointer);

    if (input.mouse_moved()) {
        cursor_shown_ = over;
        if (over) {
            cursor_column_ = cell.x;
            cursor_row_ = cell.y;
            if (!edit_mode_ && axis_locked_) {
                (lock_axis_ == lock_to_row ? cursor_row_ : cursor_column_) = lock_line_;
            }
        }
    }

    bool stroke_began = false;
    const bool left_pressed = input.mouse_pressed(MOUSE_LEFT);
    if (over && (left_pressed || input.mouse_pressed(MOUSE_RIGHT))) {
        switch (puzzle_->grid.at(cell.x, cell.y).state) {
        case CellState::UNKNOWN:
            drag_mode_ = left_pressed ? mode_fill : mode_blank;
            break;
        case CellState::FILLED:
            drag_mode_ = mode_clear_filled;
            break;
        case CellState::BLANK:
            drag_mode_ = mode_clear_blank;
            break;
        }
        mouse_stroke_ = true;
        stroke_began = true;
        input.capture_mouse();
        stroke_start_ = cell;
        stroke_fills_ = left_pressed;
        if (tool_ == TOOL_FLOOD_FILL) {
            flood_fill(stroke_fills_);
        }
    }

    const bool left_released = input.mouse_released(MOUSE_LEFT);
    if (left_released || input.mouse_released(MOUSE_RIGHT)) {
        if (mouse_stroke_ && edit_mode_ && is_shape_tool(tool_)) {
            commit_shape(left_released);
        }
        mouse_stroke_ = false;
        axis_locked_ = false;
        input.release_mouse();
    }

    if (input.mouse_pressed(MOUSE_MIDDLE) && contains(clip, pointer)) {
        panning_ = true;
        input.capture_mouse();
    }
    if (input.mouse_released(MOUSE_MIDDLE)) {
        panning_ = false;
        input.release_mouse();
    }

    if (mouse_stroke_ && has_cells()) {
        continue_mouse_stroke(elapsed_ms, input, stroke_began);
    }

    if (panning_) {
        move_by(input.mouse_dx(), input.mouse_dy());
    }
}

void PuzzlePanel::continue_mouse_stroke(uint32_t elapsed_ms, InputHandler& input,
                                        bool stroke_began) {
    const Point pointer = input.mouse_position();
    const Point cell = cell_at(pointer);
    Point previous = cell_at(input.previous_mouse_position());
    if (previous == cell) {
        hover_ms_ += elapsed_ms;
    } else {
        hover_ms_ = 0;
    }

    // Unclamped: a shape may be dragged beyond the grid and is clipped when drawn.
    stroke_end_ = {(pointer.x - grid_left_ - 1) / pitch(), (pointer.y - grid_top_ - 1) / pitch()};

    if (!edit_mode_) {
        const bool next_to_locked_line = lock_axis_ == lock_to_row
                                             ? std::abs(cell.y - lock_line_) == 1
                                             : std::abs(cell.x - lock_line_) == 1;
        if (next_to_locked_line && hover_ms_ >= lock_release_ms) {
            axis_locked_ = false;
            stroke_start_ = cell;
        }
    }

    Point target = cell;
    if (!edit_mode_ && axis_locked_) {
        if (lock_axis_ == lock_to_row) {
            target.y = lock_line_;
            previous.y = lock_line_;
        } else {
            target.x = lock_line_;
            previous.x = lock_line_;
        }
    } else if (!edit_mode_) {
        const bool same_column = cell.x == stroke_start_.x;
        const bool same_row = cell.y == stroke_start_.y;
        if (same_column && !same_row) {
            axis_locked_ = true;
            lock_axis_ = lock_to_column;
            lock_line_ = cell.x;
        } else if (same_row && !same_column) {
            axis_locked_ = true;
            lock_axis_ = lock_to_row;
            lock_line_ = cell.y;
        } else if (!same_row && !same_column) {
            stroke_start_ = cell;
        }
    }
    // The button went down this frame: the pointer's way here was not part of the stroke.
    if (stroke_began) {
        previous = target;
    }

    if (tool_ != TOOL_PENCIL) {
        return;
    }
    apply_mode(drag_mode_, target.x, target.y);
    // Walk from where the pointer was, diagonal steps first, so fast moves leave no gaps.
    for (Point step = previous; step != target;) {
        apply_mode(drag_mode_, step.x, step.y);
        step.x += sign(target.x - step.x);
        step.y += sign(target.y - step.y);
    }
}

void PuzzlePanel::update_keyboard(InputHandler& input) {
    if (!has_cells()) {
        return;
    }
    const bool fill_pressed = any_pressed(input, fill_press_keys);
    if (cursor_shown_ && (fill_pressed || any_pressed(input, blank_press_keys))) {
        stroke_start_ = stroke_end_ = {cursor_column_, cursor_row_};
        key_stroke_ = true;
        stroke_fills_ = fill_pressed;
        CellState new_state = CellState::UNKNOWN;
        switch (puzzle_->grid.at(cursor_column_, cursor_row_).state) {
        case CellState::FILLED:
            key_mode_ = mode_clear_filled;
            break;
        case CellState::BLANK:
            key_mode_ = mode_clear_blank;
            break;
        case CellState::UNKNOWN:
            key_mode_ = fill_pressed ? mode_fill : mode_blank;
            new_state = fill_pressed ? CellState::FILLED : CellState::BLANK;
            break;
        }
        if (tool_ == TOOL_PENCIL) {
            set_cell(cursor_column_, cursor_row_, new_state);
        } else if (tool_ == TOOL_FLOOD_FILL) {
            flood_fill(stroke_fills_);
        }
    }

    const bool fill_released = any_released(input, fill_release_keys);
    if (fill_released || any_released(input, blank_release_keys)) {
        // Only a key stroke draws a shape: letting go of Ctrl after Ctrl+Z must not.
        const bool stroke_ended = key_stroke_;
        key_stroke_ = false;
        if (stroke_ended && edit_mode_ && cursor_shown_ && is_shape_tool(tool_)) {
            commit_shape(fill_released);
        }
    }

    move_cursor(-1, 0, presses(input, KEY_LEFT, KEY_KP_4));
    move_cursor(1, 0, presses(input, KEY_RIGHT, KEY_KP_6));
    move_cursor(0, 1, presses(input, KEY_DOWN, KEY_KP_2));
    move_cursor(0, -1, presses(input, KEY_UP, KEY_KP_8));
}

void PuzzlePanel::move_cursor(int dx, int dy, int steps) {
    const int columns = puzzle_->width();
    const int rows = puzzle_->height();
    for (int i = 0; i < steps; ++i) {
        if (!cursor_shown_) {
            cursor_shown_ = true;
            continue;
        }
        int column = cursor_column_ + dx;
        int row = cursor_row_ + dy;
        if (key_stroke_) {
            column = std::clamp(column, 0, columns - 1);
            row = std::clamp(row, 0, rows - 1);
        } else {
            column = (column + columns) % columns;
            row = (row + rows) % rows;
        }
        cursor_column_ = column;
        cursor_row_ = row;
        if (key_stroke_ && tool_ == TOOL_PENCIL) {
            apply_mode(key_mode_, cursor_column_, cursor_row_);
        }
    }
    if (steps > 0 && key_stroke_) {
        stroke_end_ = {cursor_column_, cursor_row_};
    }
}

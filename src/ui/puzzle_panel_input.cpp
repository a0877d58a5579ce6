// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/puzzle.hpp"
#include "platform/input_handler.hpp"
#include "ui/puzzle_keymap.hpp"
#include "ui/puzzle_panel.hpp"
#include "ui/puzzle_panel_zoom.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <vector>

namespace {

constexpr std::initializer_list<Key> fill_release_keys{KEY_SPACE, KEY_RETURN, KEY_KP_ENTER,
                                                       KEY_PAD_A};
constexpr std::initializer_list<Key> blank_release_keys{
    KEY_LEFT_CTRL, KEY_RIGHT_CTRL, KEY_BACKSPACE, KEY_DELETE, KEY_KP_PERIOD, KEY_PAD_B};

bool any_released(const InputHandler& input, std::initializer_list<Key> keys) {
    return std::any_of(keys.begin(), keys.end(), [&](Key key) { return input.key_released(key); });
}

} // namespace

uint32_t PuzzlePanel::next_tick_ms() const {
    if (!puzzle_) {
        return no_tick_due;
    }
    // A held stroke releases its axis lock after the pointer rests, so it needs the clock.
    // The scrolling panel may have moved the grid after the last update: the hover catches up.
    const bool hover_behind = hover_follows_pointer_ && grid_place() != hovered_grid_place_;
    const bool busy = controller_->needs_every_frame() ||
                      grid_.cell_size != grid_.target_cell_size || stand_in_shown_ || panning_ ||
                      hover_behind || laid_out_for_editor_ != controller_->edit_mode() ||
                      controller_->hint_revision() != shown_hint_revision_;
    return busy ? tick_every_frame : no_tick_due;
}

void PuzzlePanel::update(uint32_t elapsed_ms, InputHandler& input, Rect clip) {
    if (!puzzle_) {
        return;
    }
    const bool lines_changed = !puzzle_->dirty_rows.empty() || !puzzle_->dirty_columns.empty();
    controller_->advance(elapsed_ms);
    // The editor's clues follow its cells, and switching to the editor reserves clue room.
    if (laid_out_for_editor_ != controller_->edit_mode() ||
        (lines_changed && controller_->edit_mode())) {
        laid_out_for_editor_ = controller_->edit_mode();
        layout();
    }
    pointer_ = input.mouse_position();
    if (grid_.cell_size != grid_.target_cell_size) {
        zoom_animation_step(elapsed_ms);
    }
    follow_moved_grid(input, clip);
    update_mouse(elapsed_ms, input, clip);

    if (command_pressed(input, PuzzleCommand::UNDO)) {
        controller_->undo();
    } else if (command_pressed(input, PuzzleCommand::REDO)) {
        controller_->redo();
    }

    const GridPoint cursor_before = controller_->cursor();
    const bool cursor_shown_before = controller_->cursor_shown();
    update_keyboard(input);
    controller_->check_finished_strokes();
    if (controller_->cursor_shown() &&
        (controller_->cursor() != cursor_before || !cursor_shown_before)) {
        hover_follows_pointer_ = false;
        keep_cursor_in_view(clip);
    }
    if (controller_->hint_revision() != shown_hint_revision_) {
        shown_hint_revision_ = controller_->hint_revision();
        show_hint_in_view(clip);
    }

    follow_wheel(input);
    follow_pinch(input);
    follow_moved_grid(input, clip);
}

// A pinch zooms at once, keeping the grid point at its centre (or under the pointer) where it
// is. The size is kept in fractions between frames, so that slow pinches add up.
void PuzzlePanel::follow_pinch(const InputHandler& input) {
    const double factor = input.pinch_factor();
    if (std::abs(factor - 1.0) < 1e-9) {
        return;
    }
    const bool continuing = pinch_cell_size_ > 0.0 &&
                            std::lround(pinch_cell_size_) == grid_.cell_size &&
                            grid_.target_cell_size == grid_.cell_size;
    const double start = continuing ? pinch_cell_size_ : grid_.cell_size;
    pinch_cell_size_ = std::clamp(start * factor, static_cast<double>(zoom_levels.front()),
                                  static_cast<double>(zoom_levels.back()));
    zoom_to(static_cast<int>(std::lround(pinch_cell_size_)), input.pinch_centre());
}

void PuzzlePanel::hover_pointer_cell(Point pointer, Rect clip) {
    hover_follows_pointer_ = true;
    hovered_grid_place_ = grid_place();
    if (controller_->has_cells() && pointer_over_grid(pointer, clip)) {
        controller_->point_at(grid_point_at(pointer));
    } else {
        controller_->hide_cursor();
    }
}

void PuzzlePanel::follow_moved_grid(const InputHandler& input, Rect clip) {
    if (hover_follows_pointer_ && grid_place() != hovered_grid_place_ && !panning_ &&
        !controller_->stroke_in_progress()) {
        hover_pointer_cell(input.mouse_position(), clip);
    }
}

// Ctrl+wheel zooms around the pointer; otherwise the wheel scrolls, sideways with Shift, and a
// sideways wheel or touchpad swipe scrolls sideways. The scrolling panel keeps the puzzle
// covering it.
void PuzzlePanel::follow_wheel(const InputHandler& input) {
    const int vertical = input.wheel_y();
    const int horizontal = input.wheel_x();
    if (vertical == 0 && horizontal == 0) {
        return;
    }
    if (input.ctrl_down()) {
        if (vertical != 0) {
            grid_.zoom_by(vertical, input.mouse_position());
        }
        return;
    }
    const int step = std::max(wheel_scroll_cells * pitch(), scale_.scaled(smallest_wheel_scroll));
    const bool sideways = input.shift_down();
    // Wheel up and a swipe to the left show what lies above and left of the view.
    move_by(((sideways ? vertical : 0) - horizontal) * step, (sideways ? 0 : vertical) * step);
}

bool PuzzlePanel::pointer_over_grid(Point pointer, Rect clip) const {
    return grid_.left < pointer.x && pointer.x <= grid_.left + puzzle_->width() * pitch() &&
           grid_.top < pointer.y && pointer.y <= grid_.top + puzzle_->height() * pitch() &&
           contains(clip, pointer);
}

GridPoint PuzzlePanel::grid_point_at(Point point) const {
    const Point cell = cell_at(point);
    return {cell.x, cell.y};
}

void PuzzlePanel::update_mouse(uint32_t elapsed_ms, InputHandler& input, Rect clip) {
    const Point pointer = input.mouse_position();
    const GridPoint cell = grid_point_at(pointer);

    // While a pan drags the grid along, the pointer stays on its cell.
    if (input.mouse_moved() && !panning_) {
        hover_pointer_cell(pointer, clip);
    }

    follow_button_events(input, clip);

    // The axis lock lets go after a rest: the frame's time counts where the pointer has
    // stayed on its cell since the last frame.
    if (controller_->mouse_stroke()) {
        const bool stayed = grid_point_at(input.previous_mouse_position()) == cell;
        continue_stroke_to(stroke_pointer_, stayed ? elapsed_ms : 0);
    }
}

namespace {

// The left button wins over the right: a right press counts neither during a left stroke
// nor when the left button follows it down before it goes up again.
bool left_button_wins(const std::vector<PointerEvent>& events, std::size_t right_press) {
    for (std::size_t i = right_press + 1; i < events.size(); ++i) {
        if (events[i].button == MOUSE_LEFT && events[i].kind == PointerEvent::PRESS) {
            return true;
        }
        if (events[i].button == MOUSE_RIGHT && events[i].kind == PointerEvent::RELEASE) {
            return false;
        }
    }
    return false;
}

} // namespace

// Strokes follow the left and right button events in the order they came, so that a stroke
// ended and the next begun within one frame both paint where the pointer went.
void PuzzlePanel::follow_button_events(InputHandler& input, Rect clip) {
    const std::vector<PointerEvent>& events = input.pointer_events();
    bool stroke_ended = false;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const PointerEvent& event = events[i];
        const bool stroke_button = event.button == MOUSE_LEFT || event.button == MOUSE_RIGHT;
        const bool right = event.button == MOUSE_RIGHT;
        switch (event.kind) {
        case PointerEvent::MOVE:
            if (panning_) {
                pan_to(event.position);
            }
            if (controller_->mouse_stroke()) {
                continue_stroke_to(event.position, 0);
            }
            break;
        case PointerEvent::PRESS:
            // The middle button drags the grid, and so does the left one while Space is held.
            if (!panning_ && contains(clip, event.position) &&
                (event.button == MOUSE_MIDDLE ||
                 (event.button == MOUSE_LEFT && input.key_down(KEY_SPACE) &&
                  !controller_->mouse_stroke()))) {
                begin_pan(input, event.button, event.position);
                break;
            }
            if (!stroke_button ||
                (right && controller_->mouse_stroke() && controller_->stroke_fills()) ||
                (right && left_button_wins(events, i)) || !controller_->has_cells() ||
                !pointer_over_grid(event.position, clip)) {
                break;
            }
            // The idle work between two strokes, so that each is an undo step of its own.
            if (stroke_ended) {
                controller_->advance(0);
            }
            controller_->begin_mouse_stroke(grid_point_at(event.position), !right);
            stroke_pointer_ = event.position;
            continue_stroke_to(event.position, 0);
            input.capture_mouse();
            break;
        case PointerEvent::RELEASE:
            if (panning_ && event.button == pan_button_) {
                pan_to(event.position);
                end_pan(input);
                break;
            }
            if (!stroke_button) {
                break;
            }
            if (controller_->mouse_stroke()) {
                continue_stroke_to(event.position, 0);
                stroke_ended = true;
            }
            controller_->end_mouse_stroke(!right);
            input.release_mouse();
            break;
        }
    }
}

// Space pressed over the grid began a key stroke on the hovered cell; a drag with it held
// is a pan, and the cell gets back what it had.
void PuzzlePanel::begin_pan(InputHandler& input, MouseButton button, Point pointer) {
    if (button == MOUSE_LEFT) {
        controller_->cancel_key_stroke();
    }
    panning_ = true;
    pan_button_ = button;
    pan_pointer_ = pointer;
    input.capture_mouse();
    input.set_cursor(CURSOR_HAND);
}

// The grid follows the pointer event by event, to where the button let go.
void PuzzlePanel::pan_to(Point pointer) {
    move_by(pointer.x - pan_pointer_.x, pointer.y - pan_pointer_.y);
    pan_pointer_ = pointer;
}

void PuzzlePanel::end_pan(InputHandler& input) {
    panning_ = false;
    pan_button_ = MOUSE_NONE;
    input.release_mouse();
    input.reset_cursor();
}

void PuzzlePanel::continue_stroke_to(Point pointer, uint32_t elapsed_ms) {
    if (!controller_->has_cells()) {
        return;
    }
    // Unclamped: a shape may be dragged beyond the grid and is clipped when drawn.
    const GridPoint end{(pointer.x - grid_.left - 1) / pitch(),
                        (pointer.y - grid_.top - 1) / pitch()};
    controller_->continue_mouse_stroke(grid_point_at(pointer), grid_point_at(stroke_pointer_), end,
                                       elapsed_ms, false);
    stroke_pointer_ = pointer;
}

namespace {

// How far to move a span [start, end) so that it lies in [first, last), its start first
// where it cannot fit.
int distance_into(int start, int end, int first, int last) {
    if (start < first || end - start > last - first) {
        return first - start;
    }
    return end > last ? last - end : 0;
}

// How far to move a span so that it lies in [first, last) clear of a pinned bar ending at
// bar_end; on the first line the whole panel from its start at panel_start comes back into
// view where the cell still fits.
int distance_into_view(int start, int end, int bar_end, int first, int last, bool first_line,
                       int panel_start) {
    const int distance = distance_into(start, end, bar_end, last);
    const int to_panel_start = first - panel_start;
    if (first_line && to_panel_start > distance && end + to_panel_start <= last) {
        return to_panel_start;
    }
    return distance;
}

} // namespace

// Scrolls the grid so that the cursor's cell lies in the clip clear of the pinned clue bars;
// the scrolling panel keeps the panel covering it.
void PuzzlePanel::keep_cursor_in_view(Rect clip) {
    if (!controller_->has_cells() || clip.width <= 0 || clip.height <= 0) {
        return;
    }
    const GridPoint cursor = controller_->cursor();
    const Rect cell = cell_rect(cursor.x, cursor.y);
    const ClueBars bars = clue_bars(clip);
    move_by(distance_into_view(cell.x, cell.x + cell.width, bars.right, clip.x, clip.x + clip.width,
                               cursor.x == 0, x),
            distance_into_view(cell.y, cell.y + cell.height, bars.bottom, clip.y,
                               clip.y + clip.height, cursor.y == 0, y));
}

void PuzzlePanel::update_keyboard(InputHandler& input) {
    if (!controller_->has_cells()) {
        return;
    }
    const bool fill_pressed = command_pressed(input, PuzzleCommand::FILL);
    if (fill_pressed || command_pressed(input, PuzzleCommand::BLANK)) {
        controller_->begin_key_stroke(fill_pressed);
    }
    const bool fill_released = any_released(input, fill_release_keys);
    if (fill_released || any_released(input, blank_release_keys)) {
        controller_->end_key_stroke(fill_released);
    }
    controller_->move_cursor(-1, 0, command_press_count(input, PuzzleCommand::CURSOR_LEFT));
    controller_->move_cursor(1, 0, command_press_count(input, PuzzleCommand::CURSOR_RIGHT));
    controller_->move_cursor(0, 1, command_press_count(input, PuzzleCommand::CURSOR_DOWN));
    controller_->move_cursor(0, -1, command_press_count(input, PuzzleCommand::CURSOR_UP));
    const struct {
        PuzzleCommand command;
        int dx;
        int dy;
    } jumps[] = {{PuzzleCommand::JUMP_LEFT, -1, 0},
                 {PuzzleCommand::JUMP_RIGHT, 1, 0},
                 {PuzzleCommand::JUMP_UP, 0, -1},
                 {PuzzleCommand::JUMP_DOWN, 0, 1}};
    for (const auto& jump : jumps) {
        for (int i = command_press_count(input, jump.command); i > 0; --i) {
            controller_->jump_cursor(jump.dx, jump.dy);
        }
    }
    if (command_pressed(input, PuzzleCommand::ROW_START)) {
        controller_->cursor_to_row_end(-1);
    }
    if (command_pressed(input, PuzzleCommand::ROW_END)) {
        controller_->cursor_to_row_end(1);
    }
}

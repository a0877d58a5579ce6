// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialog.hpp"

#include "platform/input_handler.hpp"

#include <utility>

// Runs a list of controls as one panel. An update lays them out if that is due, moves the focus
// for navigation keys, updates each control, and after a mouse press looks up which one took the
// focus. The controls hold their own focus flags, while current remembers where keyboard
// navigation goes on from, with controls.size() standing for none. Adding a control resets current
// to none and makes a new layout due.
void Dialog::add(std::shared_ptr<Control> control) {
    controls.push_back(std::move(control));
    current = controls.size();
    needs_layout = true;
}

void Dialog::unfocus_all() {
    for (const auto& control : controls) {
        control->unfocus();
    }
}

bool Dialog::refocus_current() {
    // A control its owner focused directly, as a message box does with its default button,
    // is where keyboard navigation goes on from.
    if (current >= controls.size()) {
        for (std::size_t i = 0; i < controls.size(); ++i) {
            if (controls[i]->has_focus()) {
                current = i;
                break;
            }
        }
    }
    // Giving the focus back uses up the whole step: on true, the callers return without moving on.
    if (current < controls.size() && controls[current]->can_focus() &&
        !controls[current]->has_focus()) {
        unfocus_all();
        controls[current]->focus();
        return true;
    }
    return false;
}

void Dialog::focus_next() {
    if (refocus_current()) {
        return;
    }
    const std::size_t count = controls.size();
    std::size_t found = count;
    // With no current control start equals count, so this pass is skipped and the next one begins
    // at the front.
    const std::size_t start = current < count ? current + 1 : count;
    for (std::size_t i = start; i < count && found == count; ++i) {
        if (controls[i]->can_focus()) {
            found = i;
        }
    }
    // Wraps round to the front. With four controls, current 2 and only 0 and 2 focusable, the
    // first pass tries 3 and this one finds 0. It can also come back to the current control, which
    // then keeps the focus if it is the only candidate.
    for (std::size_t i = 0; i < count && found == count; ++i) {
        if (controls[i]->can_focus()) {
            found = i;
        }
    }
    // When nothing can take the focus, found is still count, which is the value for none.
    current = found;
    unfocus_all();
    if (current < count) {
        controls[current]->focus();
    }
}

void Dialog::focus_previous() {
    if (refocus_current()) {
        return;
    }
    const std::size_t count = controls.size();
    std::size_t found = count;
    const std::size_t before = current < count ? current : count;
    // i stays one above the index it tests, because an unsigned index counting down past 0 would
    // wrap round. From current 0 this pass is empty and the next starts at the last control.
    for (std::size_t i = before; i > 0 && found == count; --i) {
        if (controls[i - 1]->can_focus()) {
            found = i - 1;
        }
    }
    for (std::size_t i = count; i > 0 && found == count; --i) {
        if (controls[i - 1]->can_focus()) {
            found = i - 1;
        }
    }
    // Falls back to 0 when nothing was found, so the control there has to be asked again whether
    // it can take the focus.
    current = found < count ? found : 0;
    unfocus_all();
    if (current < count && controls[current]->can_focus()) {
        controls[current]->focus();
    }
}

namespace {

bool any_mouse_pressed(const InputHandler& input) {
    return input.mouse_pressed(MOUSE_LEFT) || input.mouse_pressed(MOUSE_MIDDLE) ||
           input.mouse_pressed(MOUSE_RIGHT);
}

} // namespace

// While a layout is due every frame is asked for, so that update soon comes to do it; otherwise
// the control with the soonest tick decides.
uint32_t Dialog::next_tick_ms() const {
    if (needs_layout) {
        return tick_every_frame;
    }
    uint32_t tick = no_tick_due;
    for (const auto& control : controls) {
        tick = sooner_tick(tick, control->next_tick_ms());
    }
    return tick;
}

void Dialog::update(uint32_t elapsed_ms, InputHandler& input, Rect clip) {
    if (needs_layout) {
        // Cleared before the call, so that an override need not clear it and a control added
        // during layout makes another one due.
        needs_layout = false;
        layout();
    }
    if (input.key_pressed(KEY_TAB)) {
        if (input.key_pressed_with(KEY_TAB, MODIFIER_SHIFT)) {
            focus_previous();
        } else {
            focus_next();
        }
    }
    if (uses_arrow_keys()) {
        if (input.key_pressed(KEY_LEFT) || input.key_pressed(KEY_KP_4) ||
            input.key_pressed(KEY_UP) || input.key_pressed(KEY_KP_8)) {
            focus_previous();
        } else if (input.key_pressed(KEY_RIGHT) || input.key_pressed(KEY_KP_6) ||
                   input.key_pressed(KEY_DOWN) || input.key_pressed(KEY_KP_2)) {
            focus_next();
        }
    } else if (input.key_pressed_by_pad(KEY_UP)) {
        // A form's text fields keep the arrow keys for the caret, but the pad cannot type:
        // its D-pad goes from field to field.
        focus_previous();
    } else if (input.key_pressed_by_pad(KEY_DOWN)) {
        focus_next();
    }
    const bool pressed = any_mouse_pressed(input);
    if (pressed) {
        // Has to come before the controls are updated: the one under the pointer then takes the
        // focus in its own update, and a press beside them all leaves none focused.
        unfocus_all();
    }
    // A callback may replace the caller's panels; the copies keep each control alive
    // through its own update.
    const auto updating = controls;
    for (const auto& control : updating) {
        control->update(elapsed_ms, input, clip);
    }
    if (pressed) {
        // Searches the present list and not the copy, since a callback may have changed it and
        // current must be an index into the list as it is now.
        current = controls.size();
        for (std::size_t i = 0; i < controls.size(); ++i) {
            if (controls[i]->has_focus()) {
                current = i;
                break;
            }
        }
    }
}

void Dialog::draw(Renderer& renderer, Rect clip) {
    for (const auto& control : controls) {
        control->draw(renderer, clip);
    }
}

void Dialog::set_position(int new_x, int new_y) {
    // Taken before x and y are overwritten. Moving from (10, 10) to (30, 5) shifts each control by
    // 20 and -5, so their places within the dialog are kept.
    const int dx = new_x - x;
    const int dy = new_y - y;
    for (const auto& control : controls) {
        control->move_by(dx, dy);
    }
    x = new_x;
    y = new_y;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/input_handler.hpp"

#include "platform/gamepad.hpp"

#include <algorithm>

namespace {

// Starts a new frame for one family of switches (keys or buttons): the releases held back
// from the last frame are reported now.
template <size_t N>
void roll_over(std::array<bool, N>& down, std::array<bool, N>& pressed,
               std::array<bool, N>& released, std::array<bool, N>& deferred) {
    // Deferred releases must be copied to released before they are cleared. The switch goes up in
    // the same step, so a frame that reports a held-back release also shows the switch up.
    pressed.fill(false);
    released = deferred;
    for (size_t i = 0; i < N; ++i) {
        if (deferred[i]) {
            down[i] = false;
        }
    }
    deferred.fill(false);
}

// One down or up event of a switch. A down edge on a switch that is up is a press; an up
// edge after a press in the same frame is held back to the next frame, so the press is
// seen with the switch down.
template <size_t N>
void record_edge(size_t index, bool now_down, std::array<bool, N>& down,
                 std::array<bool, N>& pressed, std::array<bool, N>& released,
                 std::array<bool, N>& deferred) {
    if (now_down) {
        // Repeated down events while the switch is already down make no new press edge.
        if (!down[index]) {
            down[index] = true;
            pressed[index] = true;
        }
        // A press after a held-back release in the same frame: the switch is down again.
        deferred[index] = false;
    } else if (down[index]) {
        // Down and up within one frame leave pressed and down set and only mark deferred; the next
        // roll_over reports the release. Without this a quick tap would never be seen as down.
        if (pressed[index]) {
            deferred[index] = true;
        } else {
            down[index] = false;
            released[index] = true;
        }
    }
}

} // namespace

// Belongs before the frame's events are fed in, since it wipes what the last frame gathered. The
// held keys, held buttons and lone_key are left alone because they span frames.
void InputHandler::begin_frame(uint32_t) {
    pointer_event_list.clear();
    roll_over(keys_down, keys_pressed, keys_released, key_releases_deferred);
    roll_over(buttons_down, buttons_pressed, buttons_released, button_releases_deferred);
    previous_mouse_x = mouse_x;
    previous_mouse_y = mouse_y;
    wheel_vertical = 0;
    wheel_horizontal = 0;
    pinch_factor_ = 1.0;
    pinch_centre_.reset();
    double_clicks.fill(false);
    key_press_counts.fill(0);
    ctrl_press_counts.fill(0);
    typed_text.clear();
    press_modifier_sets.fill(0);
    lone_taps.fill(false);
    taps_suspended = false;
    pad_presses.fill(false);
    pad_press_counts.fill(0);
}

// True when the next begin_frame will report a release even if no new event arrives.
bool InputHandler::has_deferred_releases() const {
    const auto held_back = [](bool deferred) { return deferred; };
    return std::any_of(key_releases_deferred.begin(), key_releases_deferred.end(), held_back) ||
           std::any_of(button_releases_deferred.begin(), button_releases_deferred.end(), held_back);
}

unsigned InputHandler::modifiers_held() const {
    // Reads keys_held, which follows each event at once, rather than keys_down, which can stay set
    // until the next frame. The pad's modifiers count only while set_pad_key is passing on a key.
    unsigned held = pad_modifiers;
    if (keys_held[KEY_LEFT_CTRL] || keys_held[KEY_RIGHT_CTRL]) {
        held |= MODIFIER_CTRL;
    }
    if (keys_held[KEY_LEFT_SHIFT] || keys_held[KEY_RIGHT_SHIFT]) {
        held |= MODIFIER_SHIFT;
    }
    if (keys_held[KEY_LEFT_ALT] || keys_held[KEY_RIGHT_ALT]) {
        held |= MODIFIER_ALT;
    }
    return held;
}

bool InputHandler::other_key_held(Key key) const {
    // Keys without a code share one entry, which says nothing reliable about being held.
    for (int other = KEY_UNKNOWN + 1; other < KEY_COUNT; ++other) {
        if (other != key && keys_held[other]) {
            return true;
        }
    }
    return false;
}

void InputHandler::set_key(Key key, bool down) {
    record_edge(key, down, keys_down, keys_pressed, keys_released, key_releases_deferred);
    if (down) {
        // Counts every down event, so key repeats are included, unlike keys_pressed.
        key_press_counts[key] += 1;
        if (modifiers_held() & MODIFIER_CTRL) {
            ctrl_press_counts[key] += 1;
        }
        if (!keys_held[key]) {
            // Each bit stands for one combination of modifiers: a press with modifiers_held()
            // equal to 3 sets bit 3, value 8. Several presses in a frame can thus each leave their
            // own combination. The key is marked held only afterwards, so a modifier's first press
            // does not count itself.
            press_modifier_sets[key] |= static_cast<uint8_t>(1u << modifiers_held());
            const bool alone = !taps_suspended && !other_key_held(key) &&
                               std::none_of(buttons_held.begin(), buttons_held.end(),
                                            [](bool held) { return held; });
            // Any fresh press replaces the candidate for a lone tap, so a second key pressed while
            // the first is held cancels it.
            lone_key = alone ? key : KEY_UNKNOWN;
        }
        keys_held[key] = true;
        return;
    }
    // The tap is complete only at the release, and only if nothing has displaced lone_key since
    // the press.
    if (keys_held[key] && key == lone_key && key != KEY_UNKNOWN) {
        lone_taps[key] = true;
    }
    if (key == lone_key) {
        lone_key = KEY_UNKNOWN;
    }
    keys_held[key] = false;
}

void InputHandler::set_pad_key(Key pad_key, bool down) {
    // Releases still pass while pads are disabled, so a control held at that moment does not stay
    // down.
    if (down && !pads_enabled) {
        return;
    }
    set_key(pad_key, down);
    const PadKeyMeaning meaning = key_meaning_of_pad(pad_key);
    if (meaning.key == KEY_UNKNOWN) {
        return;
    }
    if (down) {
        // Must be asked before set_key marks the key held; a repeat, or a key already held
        // elsewhere, is then not a new pad press.
        if (!keys_held[meaning.key]) {
            pad_presses[meaning.key] = true;
        }
        pad_press_counts[meaning.key] += 1;
    }
    // The modifiers wrap just this one call, so the left shoulder records Tab with Shift although
    // no Shift key is held.
    pad_modifiers = meaning.modifiers;
    set_key(meaning.key, down);
    pad_modifiers = MODIFIER_NONE;
}

void InputHandler::keyboard_focus_changed() {
    // A key held across a focus change can no longer complete a tap, and new candidates are
    // refused until the next begin_frame.
    lone_key = KEY_UNKNOWN;
    lone_taps.fill(false);
    taps_suspended = true;
}

bool InputHandler::key_pressed_with(Key key, unsigned held, unsigned refused) const {
    // Modifiers beyond those in held are accepted unless refused. With held 1 and refused 2,
    // combinations 1 and 5 match but 3 does not.
    for (unsigned set = 0; set < 8; ++set) {
        if ((press_modifier_sets[key] & (1u << set)) && (set & held) == held &&
            (set & refused) == 0) {
            return true;
        }
    }
    return false;
}

bool InputHandler::key_tapped_alone(Key key) const {
    return lone_taps[key];
}

void InputHandler::add_text(const std::string& typed) {
    typed_text += typed;
}

void InputHandler::set_mouse_button(MouseButton button, bool down, int clicks) {
    record_edge(button, down, buttons_down, buttons_pressed, buttons_released,
                button_releases_deferred);
    if (down) {
        lone_key = KEY_UNKNOWN;
    }
    // Only real changes enter the pointer list. Unlike the per-frame flags, it records a release
    // at once, keeping the true order of presses, moves and releases.
    if (down != buttons_held[button]) {
        buttons_held[button] = down;
        pointer_event_list.push_back(
            {down ? PointerEvent::PRESS : PointerEvent::RELEASE, button, {mouse_x, mouse_y}});
    }
    // A release with clicks above 1 changes nothing, so the double click stays visible for the
    // frame.
    if (down && clicks > 1) {
        double_clicks[button] = true;
    } else if (clicks == 1) {
        double_clicks[button] = false;
    }
}

void InputHandler::add_wheel(int vertical, int horizontal) {
    wheel_vertical += vertical;
    wheel_horizontal += horizontal;
}

void InputHandler::add_pinch(double factor, std::optional<Point> centre) {
    // Factors multiply within a frame: 2.0 then 0.5 gives 1.0. Zero or negative ones are ignored,
    // and the latest centre wins, even when it is absent.
    if (factor > 0.0) {
        pinch_factor_ *= factor;
        pinch_centre_ = centre;
    }
}

Point InputHandler::pinch_centre() const {
    return pinch_centre_.value_or(Point{mouse_x, mouse_y});
}

void InputHandler::set_mouse_position(int x, int y) {
    mouse_x = x;
    mouse_y = y;
    pointer_event_list.push_back({PointerEvent::MOVE, MOUSE_NONE, {x, y}});
}

bool InputHandler::key_pressed(Key key) const {
    return keys_pressed[key];
}
bool InputHandler::key_released(Key key) const {
    return keys_released[key];
}
bool InputHandler::key_down(Key key) const {
    return keys_down[key];
}
int InputHandler::key_press_count(Key key) const {
    return key_press_counts[key];
}
// Uses the frame's view of the keys, so Ctrl tapped within one frame still reads as down here,
// while modifiers_held already sees it up.
bool InputHandler::ctrl_down() const {
    return key_down(KEY_LEFT_CTRL) || key_down(KEY_RIGHT_CTRL);
}
bool InputHandler::shift_down() const {
    return key_down(KEY_LEFT_SHIFT) || key_down(KEY_RIGHT_SHIFT);
}
bool InputHandler::alt_down() const {
    return key_down(KEY_LEFT_ALT) || key_down(KEY_RIGHT_ALT);
}

bool InputHandler::mouse_pressed(MouseButton button) const {
    return buttons_pressed[button];
}
bool InputHandler::mouse_released(MouseButton button) const {
    return buttons_released[button];
}
bool InputHandler::mouse_down(MouseButton button) const {
    return buttons_down[button];
}
bool InputHandler::double_clicked(MouseButton button) const {
    return double_clicks[button];
}
// Compares only the frame's start and end positions; a move out and back reads as no movement,
// though pointer_event_list keeps both steps.
bool InputHandler::mouse_moved() const {
    return mouse_dx() != 0 || mouse_dy() != 0;
}
Point InputHandler::mouse_position() const {
    return {mouse_x, mouse_y};
}
Point InputHandler::previous_mouse_position() const {
    return {previous_mouse_x, previous_mouse_y};
}
int InputHandler::mouse_dx() const {
    return mouse_x - previous_mouse_x;
}
int InputHandler::mouse_dy() const {
    return mouse_y - previous_mouse_y;
}
int InputHandler::wheel_y() const {
    return wheel_vertical;
}
int InputHandler::wheel_x() const {
    return wheel_horizontal;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gamepad.hpp"

namespace {

// Turns gamepad buttons, stick and trigger positions into key events, and maps pad keys to
// keyboard meanings. Buttons and axes both end in hold, which records who holds a key and emits an
// event only when its combined state changes. The same table of held keys drives the repeats:
// next_repeat_ms tells when one is due and advance emits it.
bool is_direction(Key key) {
    return key == KEY_PAD_UP || key == KEY_PAD_DOWN || key == KEY_PAD_LEFT || key == KEY_PAD_RIGHT;
}

} // namespace

// Relies on the pad keys standing together in Key, from KEY_PAD_A to KEY_PAD_RIGHT; the loops over
// held below use the same bounds.
bool is_pad_key(Key key) {
    return key >= KEY_PAD_A && key <= KEY_PAD_RIGHT;
}

PadKeyMeaning key_meaning_of_pad(Key pad_key) {
    switch (pad_key) {
    case KEY_PAD_UP:
        return {KEY_UP};
    case KEY_PAD_DOWN:
        return {KEY_DOWN};
    case KEY_PAD_LEFT:
        return {KEY_LEFT};
    case KEY_PAD_RIGHT:
        return {KEY_RIGHT};
    case KEY_PAD_A:
        return {KEY_RETURN};
    case KEY_PAD_B:
    case KEY_PAD_START:
        return {KEY_ESCAPE};
    case KEY_PAD_LEFT_SHOULDER:
        return {KEY_TAB, MODIFIER_SHIFT};
    case KEY_PAD_RIGHT_SHOULDER:
        return {KEY_TAB};
    case KEY_PAD_LEFT_TRIGGER:
        return {KEY_PAGE_UP};
    case KEY_PAD_RIGHT_TRIGGER:
        return {KEY_PAGE_DOWN};
    case KEY_PAD_BACK:
        return {KEY_F1};
    default:
        return {};
    }
}

void PadTranslator::hold(Key pad_key, Source source, bool down, uint32_t now_ms,
                         std::vector<PadKeyEvent>& events) {
    Held& state = held[pad_key];
    // The combined state is taken before the source is updated. With the D-pad and the stick both
    // holding left, letting go of one changes nothing outside; the release comes when the second
    // lets go.
    const bool was_down = state.any();
    state.by[source] = down;
    if (state.any() == was_down) {
        return;
    }
    events.push_back({pad_key, down});
    state.next_repeat_ms = now_ms + repeat_delay_ms;
}

void PadTranslator::follow_stick(Key negative, Key positive, int value, uint32_t now_ms,
                                 std::vector<PadKeyEvent>& events) {
    const auto follow = [&](Key key, int reach) {
        // Two thresholds give the slack: a press needs a reach of 16383, and the direction then
        // stays held until the reach falls to 12287 or less. Only the stick's own flag is
        // compared, so a held D-pad does not disturb it.
        const bool was = held[key].by[STICK];
        const bool now = was ? reach > stick_release : reach >= stick_press;
        if (now != was) {
            hold(key, STICK, now, now_ms, events);
        }
    };
    // Let go of one side before pressing the other, so that a flick across the centre
    // never holds both.
    if (value < 0) {
        follow(positive, 0);
        follow(negative, -value);
    } else {
        follow(negative, 0);
        follow(positive, value);
    }
}

std::vector<PadKeyEvent> PadTranslator::button(Key pad_key, bool down, uint32_t now_ms) {
    std::vector<PadKeyEvent> events;
    if (is_pad_key(pad_key)) {
        hold(pad_key, BUTTON, down, now_ms, events);
    }
    return events;
}

std::vector<PadKeyEvent> PadTranslator::axis(PadAxis axis, int value, uint32_t now_ms) {
    std::vector<PadKeyEvent> events;
    switch (axis) {
    case PadAxis::LEFT_X:
        follow_stick(KEY_PAD_LEFT, KEY_PAD_RIGHT, value, now_ms, events);
        break;
    case PadAxis::LEFT_Y:
        // The stick's y grows downwards, as the screen's does.
        follow_stick(KEY_PAD_UP, KEY_PAD_DOWN, value, now_ms, events);
        break;
    case PadAxis::LEFT_TRIGGER:
    case PadAxis::RIGHT_TRIGGER: {
        const Key key =
            axis == PadAxis::LEFT_TRIGGER ? KEY_PAD_LEFT_TRIGGER : KEY_PAD_RIGHT_TRIGGER;
        // Triggers use the BUTTON slot with the same kind of slack: pressed from 16383, released
        // at 8191 or below.
        const bool was = held[key].by[BUTTON];
        const bool now = was ? value > trigger_release : value >= trigger_press;
        if (now != was) {
            hold(key, BUTTON, now, now_ms, events);
        }
        break;
    }
    }
    return events;
}

std::vector<PadKeyEvent> PadTranslator::advance(uint32_t now_ms) {
    std::vector<PadKeyEvent> events;
    for (int key = KEY_PAD_A; key <= KEY_PAD_RIGHT; ++key) {
        Held& state = held[key];
        if (!is_direction(static_cast<Key>(key)) || !state.any()) {
            continue;
        }
        // Signed, so that the clock's wrap-around does not stall the repeat. After a stall
        // one repeat comes, not all that were missed: the cursor does not leap.
        const auto due = [&] { return static_cast<int32_t>(now_ms - state.next_repeat_ms) >= 0; };
        if (due()) {
            events.push_back({static_cast<Key>(key), true});
            // Adding to the old due time keeps the rhythm steady. A repeat due at 1000 and handled
            // at 1010 is next due at 1080; handled at 1200, 1080 has passed too, so the next is
            // set to 1280.
            state.next_repeat_ms += repeat_interval_ms;
            if (due()) {
                state.next_repeat_ms = now_ms + repeat_interval_ms;
            }
        }
    }
    return events;
}

std::optional<uint32_t> PadTranslator::next_repeat_ms() const {
    std::optional<uint32_t> next;
    for (int key = KEY_PAD_A; key <= KEY_PAD_RIGHT; ++key) {
        const Held& state = held[key];
        // The signed difference picks the earlier of two times even when the clock wraps between
        // them.
        if (is_direction(static_cast<Key>(key)) && state.any() &&
            (!next || static_cast<int32_t>(state.next_repeat_ms - *next) < 0)) {
            next = state.next_repeat_ms;
        }
    }
    return next;
}

std::vector<PadKeyEvent> PadTranslator::release_all() {
    std::vector<PadKeyEvent> events;
    for (int key = KEY_PAD_A; key <= KEY_PAD_RIGHT; ++key) {
        // A key held by both button and stick gets a single release, and clearing the whole entry
        // also drops its repeat time.
        if (held[key].any()) {
            events.push_back({static_cast<Key>(key), false});
        }
        held[key] = {};
    }
    return events;
}

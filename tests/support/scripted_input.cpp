// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/scripted_input.hpp"

// Keeps mouse capture and cursor changes as plain values and counters for tests to read, while
// tap() releases the key before the new frame begins and presses it inside that frame.
void ScriptedInput::capture_mouse() {
    captured = true;
    capture_calls += 1;
}

void ScriptedInput::release_mouse() {
    captured = false;
    release_calls += 1;
}

void ScriptedInput::set_cursor(Cursor kind) {
    cursor_kind = kind;
}

void ScriptedInput::reset_cursor() {
    cursor_kind = CURSOR_ARROW;
    reset_cursor_calls += 1;
}

void ScriptedInput::tap(Key key, uint32_t elapsed_ms) {
    release(key);
    next_frame(elapsed_ms);
    press(key);
}

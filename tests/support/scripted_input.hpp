// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/input_handler.hpp"

#include <cstdint>
#include <string>

// The complete input state of the base class plus a recorded cursor and mouse capture.
// Tests script a frame by calling next_frame() and then the event-input operations
// (set_key, set_mouse_button, set_mouse_position, add_text, add_wheel) or the helpers below.
class ScriptedInput : public InputHandler {
public:
    void capture_mouse() override;
    void release_mouse() override;
    void set_cursor(Cursor kind) override;
    void reset_cursor() override;
    Cursor cursor() const override { return cursor_kind; }

    // Starts a new frame, as the frame loop does before the event pump.
    void next_frame(uint32_t elapsed_ms = 16) { begin_frame(elapsed_ms); }

    // Event helpers for the current frame.
    void press(Key key) { set_key(key, true); }
    void release(Key key) { set_key(key, false); }
    void move_mouse(int x, int y) { set_mouse_position(x, y); }
    void press_mouse(MouseButton button, int clicks = 1) { set_mouse_button(button, true, clicks); }
    void release_mouse_button(MouseButton button) { set_mouse_button(button, false, 1); }

    // Starts a new frame in which key is pressed. A key still held from an earlier tap is
    // let go first, so consecutive taps of one key are each a fresh press.
    void tap(Key key, uint32_t elapsed_ms = 16);

    bool captured = false;
    int capture_calls = 0;
    int release_calls = 0;
    Cursor cursor_kind = CURSOR_ARROW;
    int reset_cursor_calls = 0;
};

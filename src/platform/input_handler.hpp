// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/geometry.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum Key : int {
    KEY_UNKNOWN = 0,
    KEY_ESCAPE,
    KEY_F1,
    KEY_F2,
    KEY_F3,
    KEY_F4,
    KEY_F5,
    KEY_F6,
    KEY_F7,
    KEY_F8,
    KEY_F9,
    KEY_F10,
    KEY_F11,
    KEY_F12,
    KEY_0,
    KEY_1,
    KEY_2,
    KEY_3,
    KEY_4,
    KEY_5,
    KEY_6,
    KEY_7,
    KEY_8,
    KEY_9,
    KEY_MINUS,
    KEY_EQUALS,
    KEY_GRAVE,
    KEY_A,
    KEY_B,
    KEY_C,
    KEY_D,
    KEY_E,
    KEY_F,
    KEY_G,
    KEY_H,
    KEY_I,
    KEY_J,
    KEY_K,
    KEY_L,
    KEY_M,
    KEY_N,
    KEY_O,
    KEY_P,
    KEY_Q,
    KEY_R,
    KEY_S,
    KEY_T,
    KEY_U,
    KEY_V,
    KEY_W,
    KEY_X,
    KEY_Y,
    KEY_Z,
    KEY_SPACE,
    KEY_LEFT_BRACKET,
    KEY_RIGHT_BRACKET,
    KEY_SLASH,
    KEY_BACKSLASH,
    KEY_PERIOD,
    KEY_COMMA,
    KEY_SEMICOLON,
    KEY_APOSTROPHE,
    KEY_PRINT_SCREEN,
    KEY_SCROLL_LOCK,
    KEY_PAUSE,
    KEY_RETURN,
    KEY_BACKSPACE,
    KEY_TAB,
    KEY_CAPS_LOCK,
    KEY_LEFT_SHIFT,
    KEY_RIGHT_SHIFT,
    KEY_LEFT_CTRL,
    KEY_RIGHT_CTRL,
    KEY_LEFT_ALT,
    KEY_RIGHT_ALT,
    KEY_LEFT_SUPER,
    KEY_RIGHT_SUPER,
    KEY_MENU,
    KEY_INSERT,
    KEY_DELETE,
    KEY_HOME,
    KEY_END,
    KEY_PAGE_UP,
    KEY_PAGE_DOWN,
    KEY_LEFT,
    KEY_RIGHT,
    KEY_UP,
    KEY_DOWN,
    KEY_NUM_LOCK,
    KEY_KP_DIVIDE,
    KEY_KP_MULTIPLY,
    KEY_KP_MINUS,
    KEY_KP_PLUS,
    KEY_KP_ENTER,
    // Keypad digits in the order of their navigation meanings.
    KEY_KP_7,
    KEY_KP_1,
    KEY_KP_9,
    KEY_KP_3,
    KEY_KP_5,
    KEY_KP_4,
    KEY_KP_6,
    KEY_KP_8,
    KEY_KP_2,
    KEY_KP_0,
    KEY_KP_PERIOD,
    // The controls of a gamepad, as keys of their own (platform/gamepad.hpp).
    KEY_PAD_A,
    KEY_PAD_B,
    KEY_PAD_X,
    KEY_PAD_Y,
    KEY_PAD_BACK,
    KEY_PAD_START,
    KEY_PAD_LEFT_SHOULDER,
    KEY_PAD_RIGHT_SHOULDER,
    KEY_PAD_LEFT_TRIGGER,
    KEY_PAD_RIGHT_TRIGGER,
    KEY_PAD_UP,
    KEY_PAD_DOWN,
    KEY_PAD_LEFT,
    KEY_PAD_RIGHT,
    KEY_COUNT
};
static_assert(KEY_KP_4 == 99 && KEY_KP_PERIOD == 104 && KEY_PAD_A == 105);

enum MouseButton : int {
    MOUSE_NONE = 0,
    MOUSE_LEFT = 1,
    MOUSE_RIGHT = 2,
    MOUSE_MIDDLE = 3,
    MOUSE_X1 = 4,
    MOUSE_X2 = 5,
    MOUSE_BUTTON_COUNT = 6
};

// The modifier keys held at a key event, left and right alike; combined with |.
enum KeyModifier : unsigned {
    MODIFIER_NONE = 0,
    MODIFIER_CTRL = 1,
    MODIFIER_SHIFT = 2,
    MODIFIER_ALT = 4,
};

// One pointer event of a frame, in the order the events came.
struct PointerEvent {
    enum Kind { MOVE, PRESS, RELEASE };
    Kind kind = MOVE;
    MouseButton button = MOUSE_NONE; // for presses and releases
    Point position;                  // where the pointer was
};

enum Cursor : int {
    CURSOR_ARROW = 1,
    CURSOR_TEXT = 2,
    CURSOR_CROSSHAIR = 4,
    CURSOR_RESIZE_HORIZONTAL = 5,
    CURSOR_RESIZE_VERTICAL = 6,
    CURSOR_NOT_ALLOWED = 7,
    CURSOR_HAND = 8
};

// Everything that happened in the input devices during one frame. The event source writes
// into it once a frame; views and panels query it in their update.
//
// Presses and releases are edges recorded as the events arrive, so a tap whose down and up
// events both land in one frame is not lost: the key counts as pressed and down in that
// frame, and its release is reported in the next one.
//
// The order of the events within a frame is kept where it matters: the modifiers held at
// each key press, and the pointer's moves, presses and releases as a list.
class InputHandler {
public:
    virtual ~InputHandler() = default;

    virtual void begin_frame(uint32_t elapsed_ms);
    virtual void capture_mouse() = 0;
    virtual void release_mouse() = 0;
    virtual void set_cursor(Cursor kind) = 0;
    virtual void reset_cursor() = 0;
    virtual Cursor cursor() const = 0;

    virtual void set_key(Key key, bool down);
    // A pad control went down, up or repeated (down while down): its own key, and the key it
    // stands for in menus and forms (key_meaning_of_pad), so that the keyboard focus handling
    // follows the pad. While pads are switched off, presses are ignored (releases still
    // count, so that nothing stays held).
    void set_pad_key(Key pad_key, bool down);
    void set_pads_enabled(bool enabled) { pads_enabled = enabled; }
    bool pads_are_enabled() const { return pads_enabled; }
    virtual void add_text(const std::string& typed);
    virtual void set_mouse_button(MouseButton button, bool down, int clicks);
    virtual void add_wheel(int vertical, int horizontal);
    virtual void set_mouse_position(int x, int y);
    // Two fingers moved apart (factor above 1) or together on a touch surface, around a window
    // point on a touch screen, or around the pointer on a touchpad (no centre).
    void add_pinch(double factor, std::optional<Point> centre);

    virtual bool key_pressed(Key key) const;
    virtual bool key_released(Key key) const;
    virtual bool key_down(Key key) const;
    virtual int key_press_count(Key key) const;
    // Of those, the presses that came while Ctrl was held, key repeat included.
    int key_press_count_with_ctrl(Key key) const { return ctrl_press_counts[key]; }
    virtual bool ctrl_down() const;
    virtual bool shift_down() const;
    virtual bool alt_down() const;
    virtual bool mouse_pressed(MouseButton button) const;
    virtual bool mouse_released(MouseButton button) const;
    virtual bool mouse_down(MouseButton button) const;
    virtual bool double_clicked(MouseButton button) const;
    virtual bool mouse_moved() const;
    virtual Point mouse_position() const;
    virtual Point previous_mouse_position() const;
    virtual int mouse_dx() const;
    virtual int mouse_dy() const;
    virtual int wheel_y() const;
    virtual int wheel_x() const;
    // How much this frame's pinches spread the fingers, multiplied: 1 without a pinch.
    double pinch_factor() const { return pinch_factor_; }
    // Where the last pinch of the frame was centred.
    Point pinch_centre() const;

    // A press of key arrived this frame while every modifier of held was down and none of
    // refused: Ctrl+Z is key_pressed_with(KEY_Z, MODIFIER_CTRL), whatever the modifiers do
    // later in the frame. Auto-repeats are no presses.
    bool key_pressed_with(Key key, unsigned held, unsigned refused = MODIFIER_NONE) const;
    // The key went down and up again with no other key or button going down meanwhile; true
    // in the frame of its release. A modifier tapped on its own, not used as a modifier.
    bool key_tapped_alone(Key key) const;
    // The pointer events of this frame in their order, releases held back for the edges
    // above included where they happened: for following a drag event by event.
    const std::vector<PointerEvent>& pointer_events() const { return pointer_event_list; }
    // The window lost or gained the keyboard. The platform then lets go of the keys held or
    // presses those found held, which are no taps: no key of this frame counts as tapped
    // alone.
    void keyboard_focus_changed();

    // A press of key this frame came from a pad standing in for it, not from the keyboard.
    // The puzzle screen gives the pad meanings of its own and leaves these out.
    bool key_pressed_by_pad(Key key) const { return pad_presses[key]; }
    // The presses of key this frame that a pad stood in for, repeats included.
    int pad_press_count(Key key) const { return pad_press_counts[key]; }

    // How many gamepads are plugged in; the platform keeps it up to date.
    int pad_count() const { return pads_plugged_in; }
    void set_pad_count(int count) { pads_plugged_in = count; }

    std::string text() const { return typed_text; }
    // A release held back from the frame of its press still waits to be reported, so the
    // next frame must run even when no event arrives.
    bool has_deferred_releases() const;

protected:
    int mouse_x = 0;
    int mouse_y = 0;
    int previous_mouse_x = 0;
    int previous_mouse_y = 0;
    int wheel_vertical = 0;
    int wheel_horizontal = 0;
    // The down flags are what the views see: a key pressed and let go within one frame
    // stays down until the frame ends.
    std::array<bool, KEY_COUNT> keys_down{};
    std::array<bool, KEY_COUNT> keys_pressed{};
    std::array<bool, KEY_COUNT> keys_released{};
    std::array<bool, KEY_COUNT> key_releases_deferred{};
    std::array<int, KEY_COUNT> key_press_counts{};
    std::array<bool, MOUSE_BUTTON_COUNT> buttons_down{};
    std::array<bool, MOUSE_BUTTON_COUNT> buttons_pressed{};
    std::array<bool, MOUSE_BUTTON_COUNT> buttons_released{};
    std::array<bool, MOUSE_BUTTON_COUNT> button_releases_deferred{};
    std::array<bool, MOUSE_BUTTON_COUNT> double_clicks{};
    std::string typed_text;
    double pinch_factor_ = 1.0;
    std::optional<Point> pinch_centre_;

private:
    unsigned modifiers_held() const;
    bool other_key_held(Key key) const;

    // The keys as the events leave them, without the held-back releases.
    std::array<bool, KEY_COUNT> keys_held{};
    std::array<int, KEY_COUNT> ctrl_press_counts{};
    // Bit m of a key's entry: a press arrived this frame while the modifier set m was held.
    std::array<uint8_t, KEY_COUNT> press_modifier_sets{};
    // The key that went down while nothing else was held, as long as nothing else followed.
    Key lone_key = KEY_UNKNOWN;
    bool taps_suspended = false;
    std::array<bool, KEY_COUNT> lone_taps{};
    // The buttons as the events leave them, without the held-back releases.
    std::array<bool, MOUSE_BUTTON_COUNT> buttons_held{};
    std::vector<PointerEvent> pointer_event_list;
    std::array<bool, KEY_COUNT> pad_presses{};
    std::array<int, KEY_COUNT> pad_press_counts{};
    // A modifier that a pad control adds to the key it stands for (Shift for Shift+Tab).
    unsigned pad_modifiers = MODIFIER_NONE;
    int pads_plugged_in = 0;
    bool pads_enabled = true;
};

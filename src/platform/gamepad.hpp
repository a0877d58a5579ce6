// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/input_handler.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// What a pad control means where the program expects keys: the D-pad moves the focus like the
// arrow keys, A activates like Return, B and Start go back like Escape, the shoulders step the
// focus like Tab and Shift+Tab, the triggers page like Page Up and Page Down, Back asks for
// help like F1. KEY_UNKNOWN for a control without a key meaning (X, Y).
struct PadKeyMeaning {
    Key key = KEY_UNKNOWN;
    unsigned modifiers = MODIFIER_NONE;
};
PadKeyMeaning key_meaning_of_pad(Key pad_key);
bool is_pad_key(Key key);

// One change of a pad control as the program's inputs see it: a press, a release, or (down
// while already down) a repeat of a held direction.
struct PadKeyEvent {
    Key key = KEY_UNKNOWN;
    bool down = false;

    friend bool operator==(const PadKeyEvent&, const PadKeyEvent&) = default;
};

enum class PadAxis { LEFT_X, LEFT_Y, LEFT_TRIGGER, RIGHT_TRIGGER };

// Turns the controls of the gamepads into key-like events: the D-pad and the left stick both
// act as the four direction keys (the stick past a dead zone, with some slack before it lets
// go), the triggers act as buttons once pulled half way, and a held direction repeats as a
// held key does. Times are the platform's milliseconds.
class PadTranslator {
public:
    static constexpr int axis_range = 32767;
    // A stick direction counts from half way out and lets go a little nearer the centre, so
    // that a stick resting near the edge of the dead zone does not chatter.
    static constexpr int stick_press = axis_range / 2;
    static constexpr int stick_release = axis_range * 3 / 8;
    static constexpr int trigger_press = axis_range / 2;
    static constexpr int trigger_release = axis_range / 4;
    static constexpr uint32_t repeat_delay_ms = 400;
    static constexpr uint32_t repeat_interval_ms = 80;

    // A button of a pad, named by its pad key (a D-pad direction for the D-pad).
    std::vector<PadKeyEvent> button(Key pad_key, bool down, uint32_t now_ms);
    std::vector<PadKeyEvent> axis(PadAxis axis, int value, uint32_t now_ms);
    // The repeats of the held directions that fell due by now.
    std::vector<PadKeyEvent> advance(uint32_t now_ms);
    // When the next repeat falls due, while a direction is held.
    std::optional<uint32_t> next_repeat_ms() const;
    // A pad went away: everything it held is let go.
    std::vector<PadKeyEvent> release_all();

private:
    enum Source { BUTTON, STICK, SOURCE_COUNT };
    struct Held {
        std::array<bool, SOURCE_COUNT> by{};
        uint32_t next_repeat_ms = 0;
        bool any() const { return by[BUTTON] || by[STICK]; }
    };

    void hold(Key pad_key, Source source, bool down, uint32_t now_ms,
              std::vector<PadKeyEvent>& events);
    void follow_stick(Key negative, Key positive, int value, uint32_t now_ms,
                      std::vector<PadKeyEvent>& events);

    std::array<Held, KEY_COUNT> held{};
};

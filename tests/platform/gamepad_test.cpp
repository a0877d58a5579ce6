// SPDX-License-Identifier: GPL-3.0-or-later
// The gamepad's controls as key-like events: the D-pad and the stick share the directions,
// the stick and the triggers have dead zones with slack, held directions repeat, and the
// input state gives menus the keys a pad stands for while the pad keys stay its own.
#include "platform/gamepad.hpp"
#include "support/scripted_input.hpp"

#include <gtest/gtest.h>

namespace {

using Events = std::vector<PadKeyEvent>;
constexpr int full = PadTranslator::axis_range;

TEST(PadTranslator, StickAndTriggersPressPastTheirDeadZoneAndLetGoWithSlack) {
    PadTranslator pad;
    EXPECT_EQ(pad.axis(PadAxis::LEFT_X, PadTranslator::stick_press - 1, 0), Events{});
    EXPECT_EQ(pad.axis(PadAxis::LEFT_X, PadTranslator::stick_press, 0),
              (Events{{KEY_PAD_RIGHT, true}}));
    // Between the release and the press points the direction stays held.
    EXPECT_EQ(pad.axis(PadAxis::LEFT_X, PadTranslator::stick_release + 1, 0), Events{});
    EXPECT_EQ(pad.axis(PadAxis::LEFT_X, PadTranslator::stick_release, 0),
              (Events{{KEY_PAD_RIGHT, false}}));
    // A flick across the centre lets go of one side before pressing the other.
    pad.axis(PadAxis::LEFT_Y, full, 0);
    EXPECT_EQ(pad.axis(PadAxis::LEFT_Y, -full, 0),
              (Events{{KEY_PAD_DOWN, false}, {KEY_PAD_UP, true}}));

    EXPECT_EQ(pad.axis(PadAxis::RIGHT_TRIGGER, PadTranslator::trigger_press, 0),
              (Events{{KEY_PAD_RIGHT_TRIGGER, true}}));
    EXPECT_EQ(pad.axis(PadAxis::RIGHT_TRIGGER, PadTranslator::trigger_release + 1, 0), Events{});
    EXPECT_EQ(pad.axis(PadAxis::RIGHT_TRIGGER, 0, 0), (Events{{KEY_PAD_RIGHT_TRIGGER, false}}));
}

TEST(PadTranslator, DpadAndStickHoldOneDirectionTogether) {
    PadTranslator pad;
    EXPECT_EQ(pad.button(KEY_PAD_LEFT, true, 0), (Events{{KEY_PAD_LEFT, true}}));
    EXPECT_EQ(pad.axis(PadAxis::LEFT_X, -full, 0), Events{});
    EXPECT_EQ(pad.button(KEY_PAD_LEFT, false, 0), Events{});
    EXPECT_EQ(pad.axis(PadAxis::LEFT_X, 0, 0), (Events{{KEY_PAD_LEFT, false}}));
    EXPECT_EQ(pad.button(KEY_UNKNOWN, true, 0), Events{});
}

TEST(PadTranslator, HeldDirectionsRepeatAfterADelayButOtherButtonsDoNot) {
    constexpr uint32_t delay = PadTranslator::repeat_delay_ms;
    constexpr uint32_t interval = PadTranslator::repeat_interval_ms;
    PadTranslator pad;
    const uint32_t start = 0xFFFFFF00u; // the clock wraps around while the direction is held
    pad.button(KEY_PAD_DOWN, true, start);
    pad.button(KEY_PAD_A, true, start);
    EXPECT_EQ(pad.next_repeat_ms(), start + delay);
    EXPECT_EQ(pad.advance(start + delay - 1), Events{});
    EXPECT_EQ(pad.advance(start + delay), (Events{{KEY_PAD_DOWN, true}}));
    EXPECT_EQ(pad.next_repeat_ms(), start + delay + interval);
    EXPECT_EQ(pad.advance(start + delay + interval), (Events{{KEY_PAD_DOWN, true}}));
    // After a stall one repeat comes, not every one that was missed.
    EXPECT_EQ(pad.advance(start + delay + 10 * interval), (Events{{KEY_PAD_DOWN, true}}));
    EXPECT_EQ(pad.next_repeat_ms(), start + delay + 11 * interval);

    EXPECT_EQ(pad.release_all(), (Events{{KEY_PAD_A, false}, {KEY_PAD_DOWN, false}}));
    EXPECT_EQ(pad.next_repeat_ms(), std::nullopt);
    EXPECT_EQ(pad.advance(start + 100 * delay), Events{});
}

TEST(PadInput, MenusSeeTheKeysThePadStandsForAndThePadKeysStay) {
    const struct {
        Key pad_key;
        Key key;
        bool shift;
    } cases[] = {
        {KEY_PAD_UP, KEY_UP, false},
        {KEY_PAD_RIGHT, KEY_RIGHT, false},
        {KEY_PAD_A, KEY_RETURN, false},
        {KEY_PAD_B, KEY_ESCAPE, false},
        {KEY_PAD_START, KEY_ESCAPE, false},
        {KEY_PAD_RIGHT_SHOULDER, KEY_TAB, false},
        {KEY_PAD_LEFT_SHOULDER, KEY_TAB, true},
        {KEY_PAD_RIGHT_TRIGGER, KEY_PAGE_DOWN, false},
    };
    for (const auto& c : cases) {
        ScriptedInput input;
        input.next_frame();
        input.set_pad_key(c.pad_key, true);
        EXPECT_TRUE(input.key_pressed(c.pad_key)) << c.pad_key;
        EXPECT_TRUE(input.key_pressed(c.key)) << c.pad_key;
        EXPECT_TRUE(input.key_pressed_by_pad(c.key)) << c.pad_key;
        EXPECT_EQ(input.key_pressed_with(c.key, MODIFIER_SHIFT), c.shift) << c.pad_key;
        // The pad's Shift is its press's alone: nothing else sees Shift held.
        EXPECT_FALSE(input.shift_down());
        input.next_frame();
        input.set_pad_key(c.pad_key, false);
        EXPECT_TRUE(input.key_released(c.key)) << c.pad_key;
        EXPECT_FALSE(input.key_down(c.pad_key));
    }
    ScriptedInput input;
    input.next_frame();
    input.set_pad_key(KEY_PAD_X, true);
    EXPECT_TRUE(input.key_pressed(KEY_PAD_X));
    EXPECT_EQ(key_meaning_of_pad(KEY_PAD_X).key, KEY_UNKNOWN);
}

TEST(PadInput, RepeatsCountAsPressesOfBothKeysAndKeyboardPressesAreNotThePads) {
    ScriptedInput input;
    input.next_frame();
    input.set_pad_key(KEY_PAD_DOWN, true);
    input.set_pad_key(KEY_PAD_DOWN, true);
    input.press(KEY_DOWN);
    EXPECT_EQ(input.key_press_count(KEY_PAD_DOWN), 2);
    EXPECT_EQ(input.key_press_count(KEY_DOWN), 3);
    EXPECT_EQ(input.pad_press_count(KEY_DOWN), 2);
    input.next_frame();
    EXPECT_FALSE(input.key_pressed_by_pad(KEY_DOWN));
    EXPECT_EQ(input.pad_press_count(KEY_DOWN), 0);
}

} // namespace

TEST(PadInput, SwitchedOffPadsPressNothingButAHeldButtonIsLetGo) {
    ScriptedInput input;
    input.next_frame();
    input.set_pad_key(KEY_PAD_A, true);
    input.set_pads_enabled(false);
    input.next_frame();
    input.set_pad_key(KEY_PAD_DOWN, true);
    EXPECT_FALSE(input.key_pressed(KEY_PAD_DOWN));
    EXPECT_FALSE(input.key_pressed(KEY_DOWN));
    // The button held before the switch is released, so that no key stays down.
    input.set_pad_key(KEY_PAD_A, false);
    EXPECT_FALSE(input.key_down(KEY_PAD_A));
    EXPECT_FALSE(input.key_down(KEY_RETURN));
    input.set_pads_enabled(true);
    input.next_frame();
    input.set_pad_key(KEY_PAD_DOWN, true);
    EXPECT_TRUE(input.key_pressed(KEY_DOWN));
}

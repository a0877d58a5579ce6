// Edges of keys and buttons when several events of one switch land in the same frame.
#include "support/scripted_input.hpp"

#include <gtest/gtest.h>

namespace {

// The three answers for one key or button in the current frame. Pressed and released are edges
// reported for one frame, while down is the state that lasts, so several can be true at once.
struct SwitchState {
    bool pressed;
    bool down;
    bool released;
};

SwitchState key_state(const InputHandler& input, Key key) {
    return {input.key_pressed(key), input.key_down(key), input.key_released(key)};
}

SwitchState button_state(const InputHandler& input, MouseButton button) {
    return {input.mouse_pressed(button), input.mouse_down(button), input.mouse_released(button)};
}

// A macro rather than a function, so that a failure is reported at the line of the test using it.
// The loop that runs once makes it a single statement, and the local copy evaluates the argument
// once.
#define EXPECT_SWITCH(actual, p, d, r)                                                             \
    do {                                                                                           \
        const SwitchState state = (actual);                                                        \
        EXPECT_EQ(state.pressed, p) << "pressed";                                                  \
        EXPECT_EQ(state.down, d) << "down";                                                        \
        EXPECT_EQ(state.released, r) << "released";                                                \
    } while (false)

TEST(InputEdges, KeyTappedWithinOneFrameIsPressedThenReleasedInTheNext) {
    ScriptedInput input;
    input.next_frame();
    input.press(KEY_RETURN);
    input.release(KEY_RETURN);
    // The key is already up, but its release is held back: code that looks once per frame still
    // sees it down, and press and release arrive in separate frames.
    EXPECT_SWITCH(key_state(input, KEY_RETURN), true, true, false);
    EXPECT_EQ(input.key_press_count(KEY_RETURN), 1);
    EXPECT_TRUE(input.has_deferred_releases());

    input.next_frame();
    EXPECT_SWITCH(key_state(input, KEY_RETURN), false, false, true);
    EXPECT_EQ(input.key_press_count(KEY_RETURN), 0);
    // Starting the next frame delivers the held release, so nothing is left waiting.
    EXPECT_FALSE(input.has_deferred_releases());

    input.next_frame();
    EXPECT_SWITCH(key_state(input, KEY_RETURN), false, false, false);
}

TEST(InputEdges, DoubleTapWithinOneFrameIsOnePressAndTwoCounts) {
    ScriptedInput input;
    input.next_frame();
    for (int i = 0; i < 2; ++i) {
        input.press(KEY_DOWN);
        input.release(KEY_DOWN);
    }
    EXPECT_SWITCH(key_state(input, KEY_DOWN), true, true, false);
    // The pressed flag cannot tell one tap from two. Code that must react to each tap has to use
    // the count.
    EXPECT_EQ(input.key_press_count(KEY_DOWN), 2);

    input.next_frame();
    EXPECT_SWITCH(key_state(input, KEY_DOWN), false, false, true);
}

TEST(InputEdges, TapsInConsecutiveFramesAreEachAPress) {
    ScriptedInput input;
    input.next_frame();
    input.press(KEY_DOWN);
    input.release(KEY_DOWN);

    // The second tap arrives in the frame that reports the first one's release.
    input.next_frame();
    input.press(KEY_DOWN);
    input.release(KEY_DOWN);
    // All three are true: the release belongs to the first tap, the press to the second. The
    // second release is held back in turn and shows up one frame later.
    EXPECT_SWITCH(key_state(input, KEY_DOWN), true, true, true);

    input.next_frame();
    EXPECT_SWITCH(key_state(input, KEY_DOWN), false, false, true);
}

TEST(InputEdges, PressAfterAHeldBackReleaseKeepsTheKeyDown) {
    ScriptedInput input;
    input.next_frame();
    input.press(KEY_SPACE);
    input.release(KEY_SPACE);
    input.press(KEY_SPACE);
    // The second press cancels the waiting release. Were it still delivered, the next frame would
    // report the key as up while it is being held.
    EXPECT_FALSE(input.has_deferred_releases());

    input.next_frame();
    EXPECT_SWITCH(key_state(input, KEY_SPACE), false, true, false);
}

TEST(InputEdges, HeldKeyLetGoAndPressedAgainInOneFrame) {
    ScriptedInput input;
    input.next_frame();
    input.press(KEY_A);
    input.next_frame();
    input.release(KEY_A);
    input.press(KEY_A);
    // The press that began this hold was in an earlier frame, so the release is reported at once
    // and not held back. The new press then leaves the key down.
    EXPECT_SWITCH(key_state(input, KEY_A), true, true, true);
    input.next_frame();
    EXPECT_SWITCH(key_state(input, KEY_A), false, true, false);
}

TEST(InputEdges, AutoRepeatCountsEveryEventButPressesOnce) {
    ScriptedInput input;
    input.next_frame();
    input.press(KEY_RIGHT);
    input.press(KEY_RIGHT);
    EXPECT_EQ(input.key_press_count(KEY_RIGHT), 2);
    EXPECT_TRUE(input.key_pressed(KEY_RIGHT));

    input.next_frame();
    // Further press events for a key that is already down raise the count to 3 but make no new
    // edge, so pressed stays false.
    input.press(KEY_RIGHT);
    input.press(KEY_RIGHT);
    input.press(KEY_RIGHT);
    EXPECT_EQ(input.key_press_count(KEY_RIGHT), 3);
    EXPECT_SWITCH(key_state(input, KEY_RIGHT), false, true, false);

    input.next_frame();
    // No press came in this frame, so the release takes effect immediately.
    input.release(KEY_RIGHT);
    EXPECT_SWITCH(key_state(input, KEY_RIGHT), false, false, true);
}

TEST(InputEdges, ClickWithinOneFrameIsPressedThenReleasedInTheNext) {
    ScriptedInput input;
    input.next_frame();
    input.press_mouse(MOUSE_LEFT);
    input.release_mouse_button(MOUSE_LEFT);
    // Buttons follow the same rule as keys: a release in the frame of its press waits for the next
    // one.
    EXPECT_SWITCH(button_state(input, MOUSE_LEFT), true, true, false);
    EXPECT_TRUE(input.has_deferred_releases());

    input.next_frame();
    EXPECT_SWITCH(button_state(input, MOUSE_LEFT), false, false, true);
    EXPECT_FALSE(input.has_deferred_releases());
}

TEST(InputEdges, DoubleClickWithinOneFrameIsOnePressAndADoubleClick) {
    ScriptedInput input;
    input.next_frame();
    input.press_mouse(MOUSE_LEFT, 1);
    input.set_mouse_button(MOUSE_LEFT, false, 1);
    // The second argument is the click's number within a series, and the 2 is what makes this a
    // double click. The flag lasts for this frame only, unlike the held release, which carries
    // over.
    input.press_mouse(MOUSE_LEFT, 2);
    input.set_mouse_button(MOUSE_LEFT, false, 2);
    EXPECT_SWITCH(button_state(input, MOUSE_LEFT), true, true, false);
    EXPECT_TRUE(input.double_clicked(MOUSE_LEFT));

    input.next_frame();
    EXPECT_SWITCH(button_state(input, MOUSE_LEFT), false, false, true);
    EXPECT_FALSE(input.double_clicked(MOUSE_LEFT));
}

TEST(InputEdges, ReleaseWithoutPressIsNoEdge) {
    ScriptedInput input;
    input.next_frame();
    // A release counts only for a switch that was down, so a stray one gives no edge and does not
    // wait for the next frame either.
    input.release(KEY_ESCAPE);
    input.release_mouse_button(MOUSE_RIGHT);
    EXPECT_SWITCH(key_state(input, KEY_ESCAPE), false, false, false);
    EXPECT_SWITCH(button_state(input, MOUSE_RIGHT), false, false, false);
}

} // namespace

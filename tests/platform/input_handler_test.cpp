// SPDX-License-Identifier: GPL-3.0-or-later
// Edges of keys and buttons when several events of one switch land in the same frame.
#include "support/scripted_input.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A snapshot of one key or button. The two edges belong to the current frame and do not exclude
// each other, so a switch let go and pressed again within a frame has all three true.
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

// Evaluates its argument once, so the three checks compare the same snapshot. As a macro it
// reports failures at the line of the test that used it, and EXPECT rather than ASSERT shows every
// wrong field at once.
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
    // The release has arrived but is held back, because the press came in this same frame. Code
    // that asks only once per frame whether the key is down would otherwise miss the tap.
    EXPECT_SWITCH(key_state(input, KEY_RETURN), true, true, false);
    EXPECT_EQ(input.key_press_count(KEY_RETURN), 1);
    // True while a held-back release waits. The next next_frame() turns it into the released edge
    // and clears the flag.
    EXPECT_TRUE(input.has_deferred_releases());

    input.next_frame();
    EXPECT_SWITCH(key_state(input, KEY_RETURN), false, false, true);
    EXPECT_EQ(input.key_press_count(KEY_RETURN), 0);
    EXPECT_FALSE(input.has_deferred_releases());

    // An edge lasts one frame: with no further events, the released state is gone again.
    input.next_frame();
    EXPECT_SWITCH(key_state(input, KEY_RETURN), false, false, false);
}

TEST(InputEdges, DoubleTapWithinOneFrameIsOnePressAndTwoCounts) {
    ScriptedInput input;
    input.next_frame();
    // The second press finds the first release still held back and cancels it, so the key never
    // went up and there is no second edge. The count still rises to 2, and the last release is
    // held back in its turn.
    for (int i = 0; i < 2; ++i) {
        input.press(KEY_DOWN);
        input.release(KEY_DOWN);
    }
    EXPECT_SWITCH(key_state(input, KEY_DOWN), true, true, false);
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
    // The released edge is the first tap's, carried over from the frame before. The pressed edge
    // is the second tap's, whose own release waits for the next frame, so the key is still down.
    EXPECT_SWITCH(key_state(input, KEY_DOWN), true, true, true);

    input.next_frame();
    EXPECT_SWITCH(key_state(input, KEY_DOWN), false, false, true);
}

TEST(InputEdges, PressAfterAHeldBackReleaseKeepsTheKeyDown) {
    ScriptedInput input;
    input.next_frame();
    input.press(KEY_SPACE);
    input.release(KEY_SPACE);
    // A new press drops the waiting release. If it stayed queued, the next frame would report the
    // key as up although it is held.
    input.press(KEY_SPACE);
    EXPECT_FALSE(input.has_deferred_releases());

    input.next_frame();
    EXPECT_SWITCH(key_state(input, KEY_SPACE), false, true, false);
}

TEST(InputEdges, HeldKeyLetGoAndPressedAgainInOneFrame) {
    ScriptedInput input;
    input.next_frame();
    input.press(KEY_A);
    input.next_frame();
    // This release is not held back, since the press it ends was already seen in an earlier frame.
    // It gives its edge at once, and the press after it gives another, so both show in one frame
    // with the key down.
    input.release(KEY_A);
    input.press(KEY_A);
    EXPECT_SWITCH(key_state(input, KEY_A), true, true, true);
    input.next_frame();
    EXPECT_SWITCH(key_state(input, KEY_A), false, true, false);
}

TEST(InputEdges, AutoRepeatCountsEveryEventButPressesOnce) {
    ScriptedInput input;
    input.next_frame();
    input.press(KEY_RIGHT);
    // A press of a key that is already down is a repeat: it adds to the count but makes no edge.
    input.press(KEY_RIGHT);
    EXPECT_EQ(input.key_press_count(KEY_RIGHT), 2);
    EXPECT_TRUE(input.key_pressed(KEY_RIGHT));

    input.next_frame();
    // Counts start from zero in each frame, while the key stays down across them. Three repeats
    // therefore give a count of 3 without a pressed edge, so code that should follow auto-repeat
    // has to read the count.
    input.press(KEY_RIGHT);
    input.press(KEY_RIGHT);
    input.press(KEY_RIGHT);
    EXPECT_EQ(input.key_press_count(KEY_RIGHT), 3);
    EXPECT_SWITCH(key_state(input, KEY_RIGHT), false, true, false);

    input.next_frame();
    input.release(KEY_RIGHT);
    EXPECT_SWITCH(key_state(input, KEY_RIGHT), false, false, true);
}

// Mouse buttons follow the same rule as keys, and their held-back releases show in the same
// has_deferred_releases().
TEST(InputEdges, ClickWithinOneFrameIsPressedThenReleasedInTheNext) {
    ScriptedInput input;
    input.next_frame();
    input.press_mouse(MOUSE_LEFT);
    input.release_mouse_button(MOUSE_LEFT);
    EXPECT_SWITCH(button_state(input, MOUSE_LEFT), true, true, false);
    EXPECT_TRUE(input.has_deferred_releases());

    input.next_frame();
    EXPECT_SWITCH(button_state(input, MOUSE_LEFT), false, false, true);
    EXPECT_FALSE(input.has_deferred_releases());
}

TEST(InputEdges, DoubleClickWithinOneFrameIsOnePressAndADoubleClick) {
    ScriptedInput input;
    input.next_frame();
    // The last argument is the click's number in its series. The second click makes no new edge,
    // for the first release was still held back, but its 2 is what makes double_clicked() true,
    // and only for this frame.
    input.press_mouse(MOUSE_LEFT, 1);
    input.set_mouse_button(MOUSE_LEFT, false, 1);
    input.press_mouse(MOUSE_LEFT, 2);
    input.set_mouse_button(MOUSE_LEFT, false, 2);
    EXPECT_SWITCH(button_state(input, MOUSE_LEFT), true, true, false);
    EXPECT_TRUE(input.double_clicked(MOUSE_LEFT));

    input.next_frame();
    EXPECT_SWITCH(button_state(input, MOUSE_LEFT), false, false, true);
    EXPECT_FALSE(input.double_clicked(MOUSE_LEFT));
}

// Only a switch that is down can be let go. Otherwise code that acts on releases would answer to a
// press it never saw.
TEST(InputEdges, ReleaseWithoutPressIsNoEdge) {
    ScriptedInput input;
    input.next_frame();
    input.release(KEY_ESCAPE);
    input.release_mouse_button(MOUSE_RIGHT);
    EXPECT_SWITCH(key_state(input, KEY_ESCAPE), false, false, false);
    EXPECT_SWITCH(button_state(input, MOUSE_RIGHT), false, false, false);
}

TEST(InputEdges, ModifiersAreThoseHeldAtThePress) {
    // The events run in a frame that starts with the left Ctrl already down. The flag tells
    // whether Z must then count as pressed with Ctrl.
    struct Case {
        const char* what;
        std::function<void(ScriptedInput&)> events;
        bool ctrl_z;
    };
    const Case cases[] = {
        {"Ctrl held from an earlier frame, let go in the frame of Z",
         [](ScriptedInput& input) {
             input.press(KEY_Z);
             input.release(KEY_Z);
             // Ctrl goes up after Z was pressed, so it still counts: the modifiers are noted at
             // the press and not looked up when the question is asked.
             input.release(KEY_LEFT_CTRL);
         },
         true},
        {"Ctrl let go before Z in one frame",
         [](ScriptedInput& input) {
             input.release(KEY_LEFT_CTRL);
             input.press(KEY_Z);
         },
         false},
        {"the right Ctrl",
         [](ScriptedInput& input) {
             input.release(KEY_LEFT_CTRL);
             // MODIFIER_CTRL stands for either Ctrl key, so changing from the left to the right
             // one before Z still matches.
             input.press(KEY_RIGHT_CTRL);
             input.press(KEY_Z);
         },
         true},
    };
    for (const Case& c : cases) {
        ScriptedInput input;
        input.next_frame();
        // Ctrl gets a frame of its own, so that its release in a case is not held back as that of
        // a tap.
        input.press(KEY_LEFT_CTRL);
        input.next_frame();
        c.events(input);
        EXPECT_EQ(input.key_pressed_with(KEY_Z, MODIFIER_CTRL), c.ctrl_z) << c.what;
    }

    // Z before Ctrl in one frame, Ctrl tapped and let go before Z: no Ctrl+Z, although Ctrl
    // counts as down for the whole frame.
    ScriptedInput input;
    input.next_frame();
    input.press(KEY_Z);
    input.press(KEY_LEFT_CTRL);
    EXPECT_TRUE(input.ctrl_down());
    EXPECT_FALSE(input.key_pressed_with(KEY_Z, MODIFIER_CTRL));
    // The third argument names modifiers that must not have been held at the press. Ctrl came
    // after Z, so forbidding it still matches.
    EXPECT_TRUE(input.key_pressed_with(KEY_Z, MODIFIER_NONE, MODIFIER_CTRL));
    input.next_frame();
    // Z has to go up before it is pressed again, or the next press would be a repeat and no edge.
    input.release(KEY_Z);
    input.release(KEY_LEFT_CTRL);
    input.next_frame();
    input.press(KEY_LEFT_CTRL);
    // The release of Ctrl is held back, so ctrl_down() stays true to the end of the frame. The
    // modifiers noted for Z must leave Ctrl out all the same, as it was let go before Z.
    input.release(KEY_LEFT_CTRL);
    input.press(KEY_Z);
    EXPECT_TRUE(input.ctrl_down());
    EXPECT_FALSE(input.key_pressed_with(KEY_Z, MODIFIER_CTRL));

    // Shift+Ctrl+Z has Ctrl and Shift; a repeat of Z is no new press, and the next frame
    // has none.
    input.next_frame();
    input.release(KEY_Z);
    input.next_frame();
    input.press(KEY_LEFT_SHIFT);
    input.press(KEY_LEFT_CTRL);
    input.press(KEY_Z);
    EXPECT_TRUE(input.key_pressed_with(KEY_Z, MODIFIER_CTRL | MODIFIER_SHIFT));
    // Forbidding Shift is how a caller keeps Ctrl+Z apart from Shift+Ctrl+Z.
    EXPECT_FALSE(input.key_pressed_with(KEY_Z, MODIFIER_CTRL, MODIFIER_SHIFT));
    input.next_frame();
    // Z and Ctrl are both still held here, yet a repeat must not set off the shortcut again.
    input.press(KEY_Z);
    EXPECT_FALSE(input.key_pressed_with(KEY_Z, MODIFIER_CTRL));
}

TEST(InputEdges, AKeyIsTappedAloneOnlyWithNothingElseBetween) {
    ScriptedInput input;
    input.next_frame();
    input.press(KEY_LEFT_ALT);
    input.press(KEY_LEFT_ALT); // auto-repeat
    input.next_frame();
    // Holding the key is not enough; the tap is complete at the release and is reported in that
    // frame only.
    EXPECT_FALSE(input.key_tapped_alone(KEY_LEFT_ALT));
    input.release(KEY_LEFT_ALT);
    EXPECT_TRUE(input.key_tapped_alone(KEY_LEFT_ALT));
    input.next_frame();
    EXPECT_FALSE(input.key_tapped_alone(KEY_LEFT_ALT));

    // Pressed while Shift was held: a chord, not a tap.
    input.press(KEY_LEFT_SHIFT);
    input.press(KEY_LEFT_ALT);
    input.release(KEY_LEFT_ALT);
    EXPECT_FALSE(input.key_tapped_alone(KEY_LEFT_ALT));
    input.release(KEY_LEFT_SHIFT);
    // Shift is no tap either, because Alt was pressed between its press and its release.
    EXPECT_FALSE(input.key_tapped_alone(KEY_LEFT_SHIFT));

    // Keys found held when the window gets the keyboard back are no taps either.
    input.next_frame();
    // A press that follows the focus change in the same frame is taken for a key already held,
    // such as Alt after switching windows with Alt+Tab.
    input.keyboard_focus_changed();
    input.press(KEY_LEFT_ALT);
    input.next_frame();
    input.release(KEY_LEFT_ALT);
    EXPECT_FALSE(input.key_tapped_alone(KEY_LEFT_ALT));
}

// The pointer's events as a list, in their order, with the place of each: what the edges
// above fold into one frame.
TEST(InputEdges, PointerEventsKeepTheirOrderAndPlaces) {
    using Kind = PointerEvent::Kind;
    // The parts of an event that the test compares. The pointer moves along y = 0 throughout, so x
    // alone tells the places apart.
    struct Seen {
        Kind kind;
        MouseButton button;
        int x;
        bool operator==(const Seen&) const = default;
    };
    // Lists the current frame's events only: the move to 10 and the press there belong to the
    // frame before and must not appear below.
    const auto seen = [](const InputHandler& input) {
        std::vector<Seen> events;
        for (const PointerEvent& event : input.pointer_events()) {
            events.push_back({event.kind, event.button, event.position.x});
        }
        return events;
    };
    ScriptedInput input;
    input.next_frame();
    input.move_mouse(10, 0);
    input.press_mouse(MOUSE_LEFT);
    input.next_frame();
    // Let go, down again and up again within one frame: the edges show one press, the list
    // all three events.
    input.move_mouse(30, 0);
    // A button event carries the place of the last move before it, so this release is at 30 and
    // the later press at 40, although both fall in one frame.
    input.release_mouse_button(MOUSE_LEFT);
    input.move_mouse(40, 0);
    input.press_mouse(MOUSE_LEFT);
    input.release_mouse_button(MOUSE_LEFT);
    input.release_mouse_button(MOUSE_RIGHT); // not down: no event
    EXPECT_EQ(seen(input), (std::vector<Seen>{{Kind::MOVE, MOUSE_NONE, 30},
                                              {Kind::RELEASE, MOUSE_LEFT, 30},
                                              {Kind::MOVE, MOUSE_NONE, 40},
                                              {Kind::PRESS, MOUSE_LEFT, 40},
                                              {Kind::RELEASE, MOUSE_LEFT, 40}}));
    // The released edge comes from the button held since the last frame; the second release, which
    // follows a press of this frame, is held back.
    EXPECT_SWITCH(button_state(input, MOUSE_LEFT), true, true, true);

    // The next frame reports the held-back release as an edge, but the list has none.
    input.next_frame();
    EXPECT_SWITCH(button_state(input, MOUSE_LEFT), false, false, true);
    EXPECT_TRUE(seen(input).empty());
}

} // namespace

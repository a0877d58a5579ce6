// SPDX-License-Identifier: GPL-3.0-or-later
// Real SDL events through the event pump into the input state and the reported events.
#include "platform/sdl/sdl_event_handler.hpp"
#include "sdl_session.hpp"
#include "support/scripted_input.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// Pushes hand-built events onto SDL's real queue, lets one pump() call drain them, and checks both
// the input state and the returned window-level events. A helper fills one kind of event and
// queues it; nothing reaches the input until pump() runs. A frame is next_frame(), then the
// pushes, then pump(), because next_frame() clears what lasts a single frame, such as wheel sums
// and presses. The video system is shared by the suite, while the input and the handler are new
// for each test.
class EventPump : public ::testing::Test {
protected:
    static void SetUpTestSuite() { video = start_offscreen_video(); }
    static void TearDownTestSuite() { video.reset(); }

    void SetUp() override {
        // The queue belongs to SDL and outlives a test, so events left by an earlier test or by
        // starting the video driver would otherwise be pumped into this one.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        input.next_frame();
    }

    void next_frame() { input.next_frame(); }
    PlatformEvents pump() { return events.pump(input); }

    // SDL copies the event into its queue, so the caller may change or drop its own afterwards. A
    // result of 1 means queued, 0 that a filter dropped it, and a negative one an error. The
    // ASSERT leaves only this helper: the calling test records the failure and runs on.
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }
    // Only the scancode is filled in and the keysym's sym stays 0, so a test passes only if keys
    // are told apart by position, not by the character of a layout.
    static void key(SDL_Scancode scancode, bool down, bool repeat = false) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.scancode = scancode;
        event.key.repeat = repeat;
        push(event);
    }
    // SDL counts quick successive clicks itself and sends the count with the event: 1 for a single
    // click, 2 for a double one. Setting it by hand keeps the tests free of timing.
    static void button(int sdl_button, bool down, int clicks) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = static_cast<uint8_t>(sdl_button);
        event.button.clicks = static_cast<uint8_t>(clicks);
        push(event);
    }
    // A flipped wheel event carries values of the opposite sign, which the receiver has to negate
    // to get the usual direction.
    static void wheel(int x, int y, bool flipped) {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.x = x;
        event.wheel.y = y;
        event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        push(event);
    }
    // The zeroed event leaves `which` at 0, so this is a move of an ordinary mouse and not one SDL
    // made out of a touch.
    static void motion(int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        push(event);
    }

    // Static because SDL's video state is one per process. It is reset when the suite ends, not
    // left to the destruction of globals at exit.
    static inline std::unique_ptr<SDLVideoSystem> video;
    ScriptedInput input;
    SDLEventHandler events;
};

// Both events arrive in one frame, yet the key must count as down for that whole frame. If the
// release took effect at once, code that asks key_down() once a frame would miss a quick tap.
TEST_F(EventPump, KeyTappedWithinOneFrameIsPressedAndReleasedInTheNext) {
    key(SDL_SCANCODE_A, true);
    key(SDL_SCANCODE_A, false);
    pump();
    EXPECT_TRUE(input.key_pressed(KEY_A));
    EXPECT_TRUE(input.key_down(KEY_A));
    EXPECT_FALSE(input.key_released(KEY_A));
    EXPECT_EQ(input.key_press_count(KEY_A), 1);

    next_frame();
    // Nothing new is pushed here: the release seen now is the one from the frame before.
    pump();
    EXPECT_FALSE(input.key_pressed(KEY_A));
    EXPECT_FALSE(input.key_down(KEY_A));
    EXPECT_TRUE(input.key_released(KEY_A));
}

// key_pressed() marks only the change from up to down, while key_press_count() also takes in the
// repeats SDL sends for a held key.
TEST_F(EventPump, HeldKeyIsPressedOnceAndCountsEveryRepeat) {
    key(SDL_SCANCODE_RIGHT, true);
    pump();
    EXPECT_TRUE(input.key_pressed(KEY_RIGHT));
    EXPECT_EQ(input.key_press_count(KEY_RIGHT), 1);

    next_frame();
    key(SDL_SCANCODE_RIGHT, true, true);
    key(SDL_SCANCODE_RIGHT, true, true);
    pump();
    EXPECT_FALSE(input.key_pressed(KEY_RIGHT));
    EXPECT_TRUE(input.key_down(KEY_RIGHT));
    // The count starts again each frame: two repeats give 2, where a running total would give 3.
    EXPECT_EQ(input.key_press_count(KEY_RIGHT), 2);

    next_frame();
    key(SDL_SCANCODE_RIGHT, false);
    pump();
    EXPECT_TRUE(input.key_released(KEY_RIGHT));
    EXPECT_EQ(input.key_press_count(KEY_RIGHT), 0);
}

TEST_F(EventPump, ScancodesMapByPosition) {
    struct Case {
        SDL_Scancode scancode;
        Key key;
    };
    const Case cases[] = {
        {SDL_SCANCODE_A, KEY_A},
        {SDL_SCANCODE_Z, KEY_Z},
        {SDL_SCANCODE_1, KEY_1},
        {SDL_SCANCODE_9, KEY_9},
        {SDL_SCANCODE_0, KEY_0},
        {SDL_SCANCODE_RETURN, KEY_RETURN},
        {SDL_SCANCODE_ESCAPE, KEY_ESCAPE},
        {SDL_SCANCODE_SPACE, KEY_SPACE},
        {SDL_SCANCODE_GRAVE, KEY_GRAVE},
        {SDL_SCANCODE_CAPSLOCK, KEY_CAPS_LOCK},
        {SDL_SCANCODE_F1, KEY_F1},
        {SDL_SCANCODE_F12, KEY_F12},
        {SDL_SCANCODE_PAGEUP, KEY_PAGE_UP},
        {SDL_SCANCODE_DELETE, KEY_DELETE},
        {SDL_SCANCODE_UP, KEY_UP},
        {SDL_SCANCODE_NUMLOCKCLEAR, KEY_NUM_LOCK},
        {SDL_SCANCODE_KP_ENTER, KEY_KP_ENTER},
        {SDL_SCANCODE_KP_4, KEY_KP_4},
        {SDL_SCANCODE_KP_7, KEY_KP_7},
        {SDL_SCANCODE_KP_0, KEY_KP_0},
        {SDL_SCANCODE_KP_PERIOD, KEY_KP_PERIOD},
        {SDL_SCANCODE_MENU, KEY_MENU},
        {SDL_SCANCODE_LCTRL, KEY_LEFT_CTRL},
        {SDL_SCANCODE_LGUI, KEY_LEFT_SUPER},
        {SDL_SCANCODE_RSHIFT, KEY_RIGHT_SHIFT},
        {SDL_SCANCODE_RGUI, KEY_RIGHT_SUPER},
        // Keys without a code of their own
        {SDL_SCANCODE_NONUSHASH, KEY_UNKNOWN},
        {SDL_SCANCODE_APPLICATION, KEY_UNKNOWN},
        {SDL_SCANCODE_F13, KEY_UNKNOWN},
        {SDL_SCANCODE_AUDIONEXT, KEY_UNKNOWN},
    };
    for (const Case& c : cases) {
        // The mapping is static and needs no queue. The scancode's name is printed on failure,
        // since the loop would otherwise not tell which row was wrong.
        EXPECT_EQ(SDLEventHandler::key_for_scancode(c.scancode), c.key)
            << SDL_GetScancodeName(c.scancode);
    }
    // The number itself is pinned as well, because the table above compares names and would still
    // pass if the enum were renumbered.
    EXPECT_EQ(KEY_KP_4, 99);

    // The keypad's 4 and the 4 of the top row give the same digit but are different keys, so
    // pressing one must not show the other as down.
    key(SDL_SCANCODE_KP_4, true);
    key(SDL_SCANCODE_APPLICATION, true);
    pump();
    EXPECT_TRUE(input.key_pressed(KEY_KP_4));
    EXPECT_FALSE(input.key_down(KEY_4));
    // Keys without a code are tracked like any other.
    EXPECT_TRUE(input.key_down(KEY_UNKNOWN));
}

// SDL numbers left, middle and right as 1, 2 and 3. A number past its last named button, here 7,
// gives MOUSE_NONE.
TEST_F(EventPump, RightAndMiddleButtonsSwapSDLNumbering) {
    const std::pair<int, MouseButton> cases[] = {
        {SDL_BUTTON_LEFT, MOUSE_LEFT},   {SDL_BUTTON_MIDDLE, MOUSE_MIDDLE},
        {SDL_BUTTON_RIGHT, MOUSE_RIGHT}, {SDL_BUTTON_X1, MOUSE_X1},
        {SDL_BUTTON_X2, MOUSE_X2},       {7, MOUSE_NONE},
    };
    for (const auto& [sdl_button, expected] : cases) {
        EXPECT_EQ(SDLEventHandler::button_for_sdl_button(sdl_button), expected) << sdl_button;
    }
    // The table checks only the static mapping; this press shows that the pump applies it to real
    // events too.
    button(SDL_BUTTON_RIGHT, true, 1);
    pump();
    EXPECT_TRUE(input.mouse_pressed(MOUSE_RIGHT));
    EXPECT_FALSE(input.mouse_down(MOUSE_MIDDLE));
}

TEST_F(EventPump, DoubleClickLastsOneFrameAndASingleClickCancelsIt) {
    button(SDL_BUTTON_LEFT, true, 1);
    button(SDL_BUTTON_LEFT, false, 1);
    pump();
    EXPECT_FALSE(input.double_clicked(MOUSE_LEFT));

    next_frame();
    button(SDL_BUTTON_LEFT, true, 2);
    pump();
    EXPECT_TRUE(input.double_clicked(MOUSE_LEFT));

    // The release carries a click count of 2 as well, but only a press may report a double click.
    next_frame();
    button(SDL_BUTTON_LEFT, false, 2);
    pump();
    EXPECT_FALSE(input.double_clicked(MOUSE_LEFT));
    EXPECT_TRUE(input.mouse_released(MOUSE_LEFT));

    // Three events in one frame: the press with count 2 sets the double click, and the later press
    // with count 1 takes it back. The last press decides.
    next_frame();
    button(SDL_BUTTON_LEFT, true, 2);
    button(SDL_BUTTON_LEFT, false, 2);
    button(SDL_BUTTON_LEFT, true, 1);
    pump();
    EXPECT_FALSE(input.double_clicked(MOUSE_LEFT));
}

TEST_F(EventPump, WheelEventsAddUpAndFlippedOnesAreNegated) {
    wheel(1, 2, false);
    wheel(0, 3, false);
    pump();
    EXPECT_EQ(input.wheel_y(), 5);
    EXPECT_EQ(input.wheel_x(), 1);

    // The sums are cleared by next_frame() itself, before any pump.
    next_frame();
    EXPECT_EQ(input.wheel_y(), 0);
    EXPECT_EQ(input.wheel_x(), 0);
    // The flipped event (2, -1) counts as (-2, 1). With (0, 3) added, the frame ends at x = -2 and
    // y = 4.
    wheel(2, -1, true);
    wheel(0, 3, false);
    pump();
    EXPECT_EQ(input.wheel_y(), 4);
    EXPECT_EQ(input.wheel_x(), -2);
}

TEST_F(EventPump, LastMotionWinsAndPositionCarriesOver) {
    motion(10, 20);
    motion(30, 40);
    pump();
    EXPECT_EQ(input.mouse_position(), (Point{30, 40}));
    EXPECT_TRUE(input.mouse_moved());
    // The delta spans the whole frame, from x 0 to 30, and not just the step of 20 between the two
    // events.
    EXPECT_EQ(input.mouse_dx(), 30);

    // Without a new motion event the position stays, but the moved flag belongs to the frame and
    // drops.
    next_frame();
    pump();
    EXPECT_EQ(input.mouse_position(), (Point{30, 40}));
    EXPECT_FALSE(input.mouse_moved());
}

TEST_F(EventPump, TextInputIsAppended) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // These two bytes are one character in UTF-8, so the text has to be joined byte for byte
    // without splitting or converting it.
    SDL_strlcpy(event.text.text, "\xc3\xa5", sizeof(event.text.text));
    push(event);
    SDL_strlcpy(event.text.text, "b", sizeof(event.text.text));
    push(event);
    pump();
    // The literal is in two parts because a hex escape takes in every hex digit that follows:
    // "\xa5b" would be read as one escape.
    EXPECT_EQ(input.text(), "\xc3\xa5"
                            "b");
}

// Of the resizes 320 x 200 and 640 x 480 within one pump only the last is reported, while dropped
// files are all kept, in order.
TEST_F(EventPump, ReportsCloseTheLastResizeAndDroppedFiles) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_RESIZED;
    event.window.data1 = 320;
    event.window.data2 = 200;
    push(event);
    event.window.data1 = 640;
    event.window.data2 = 480;
    push(event);
    // Other window events carry sizes too but are not resizes.
    event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    event.window.data1 = 1;
    event.window.data2 = 1;
    push(event);
    for (const char* name : {"/tmp/first.non", "/tmp/second puzzle.g"}) {
        // The kinds of event share one union, so the window fields are cleared before the drop
        // fields are set.
        event = SDL_Event{};
        event.type = SDL_DROPFILE;
        // By SDL's rule the receiver of a drop event frees its string with SDL_free, so the name
        // must come from SDL's allocator; a literal could not be freed.
        event.drop.file = SDL_strdup(name);
        push(event);
    }
    event = SDL_Event{};
    event.type = SDL_QUIT;
    push(event);

    const PlatformEvents happened = pump();
    EXPECT_TRUE(happened.quit_requested);
    // An ASSERT, since the next line dereferences the optional.
    ASSERT_TRUE(happened.resized.has_value());
    EXPECT_EQ(*happened.resized, (WindowSize{640, 480}));
    EXPECT_EQ(happened.dropped_files,
              (std::vector<std::string>{"/tmp/first.non", "/tmp/second puzzle.g"}));
}

TEST_F(EventPump, InputAloneReportsNothingElse) {
    key(SDL_SCANCODE_A, true);
    const PlatformEvents happened = pump();
    EXPECT_FALSE(happened.quit_requested);
    EXPECT_FALSE(happened.resized.has_value());
    EXPECT_FALSE(happened.display_changed);
    EXPECT_TRUE(happened.dropped_files.empty());
}

TEST_F(EventPump, AMoveToAnotherDisplayOrADisplayChangeIsReported) {
    for (const uint8_t window_event :
         {SDL_WINDOWEVENT_DISPLAY_CHANGED, SDL_WINDOWEVENT_SIZE_CHANGED}) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = window_event;
        push(event);
        // The value is widened to int for the message, as a uint8_t would print as a character.
        EXPECT_TRUE(pump().display_changed) << int{window_event};
        // The flag belongs to a single pump: with nothing queued the next one must report false
        // again.
        EXPECT_FALSE(pump().display_changed);
    }
    // A display event concerns no window, so it takes another path through the pump than the two
    // window events above.
    SDL_Event event{};
    event.type = SDL_DISPLAYEVENT;
    event.display.event = SDL_DISPLAYEVENT_CONNECTED;
    push(event);
    EXPECT_TRUE(pump().display_changed);
}

TEST_F(EventPump, WaitEndsAtAPendingEventAndLeavesItForThePump) {
    // SetUp emptied the queue, so this wait has to run out by itself.
    events.wait_for_event(5, {});
    key(SDL_SCANCODE_B, true);
    // With a limit this large the test would hang if the queued key did not end the wait.
    events.wait_for_event(UINT32_MAX, {});
    pump();
    EXPECT_TRUE(input.key_pressed(KEY_B));
}

// Fingers of a touchpad (a device SDL does not show as the window) pinch around the pointer;
// a touch screen's own pointer moves stay out while two fingers pinch.
TEST_F(EventPump, TwoFingersPinchAroundThePointerAndHoldTheTouchPointer) {
    // Finger positions are fractions of the device from 0 to 1. Both fingers keep y at 0.5, so
    // their distance is simply the difference in x.
    const auto finger = [](uint32_t type, SDL_FingerID id, float x) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 3;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = 0.5f;
        push(event);
    };
    // Fingers move no pointer here, so this sets the point the pinch is centred on.
    motion(100, 80);
    finger(SDL_FINGERDOWN, 1, 0.4f);
    finger(SDL_FINGERDOWN, 2, 0.5f);
    // Each change of distance multiplies the frame's factor: 0.1 to 0.2 gives 2, and 0.2 to 0.4
    // gives 2 again.
    finger(SDL_FINGERMOTION, 2, 0.6f);
    finger(SDL_FINGERMOTION, 1, 0.2f);
    SDL_Event touch_motion{};
    touch_motion.type = SDL_MOUSEMOTION;
    // This id marks a mouse event that SDL made from a touch. It alone sets the event apart from a
    // real mouse move, which would shift the pointer.
    touch_motion.motion.which = SDL_TOUCH_MOUSEID;
    touch_motion.motion.x = 300;
    touch_motion.motion.y = 300;
    push(touch_motion);
    pump();
    EXPECT_NEAR(input.pinch_factor(), 4.0, 1e-6); // 0.1 apart, then 0.2, then 0.4
    EXPECT_EQ(input.pinch_centre(), (Point{100, 80}));
    EXPECT_EQ(input.mouse_position(), (Point{100, 80}));

    next_frame();
    // With one finger left there is no pinch, so the factor is back at 1 and the very same touch
    // motion now gets through.
    finger(SDL_FINGERUP, 2, 0.6f);
    push(touch_motion);
    pump();
    EXPECT_NEAR(input.pinch_factor(), 1.0, 1e-9);
    EXPECT_EQ(input.mouse_position(), (Point{300, 300})) << "one finger moves the pointer again";
}

} // namespace

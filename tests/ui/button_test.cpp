// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fake_font.hpp"
#include "support/fake_texture.hpp"
#include "support/recording_renderer.hpp"
#include "support/scripted_input.hpp"
#include "ui/button.hpp"
#include "ui/image_button.hpp"

#include <gtest/gtest.h>

namespace {

// Exercises Button and ImageButton through scripted input and recorded drawing. update() turns one
// frame of ScriptedInput into hover, focus and pressed state or into a call of the callback, and
// draw() is judged by the calls that RecordingRenderer collected. A click takes two frames, the
// press in one and the release in the next, so tests call next_frame() between them. ImageButton
// goes through the same update() but shows its state by picking a picture from a sheet.
const Color black{0, 0, 0};
const Color background{225, 235, 238};

// With 20-pixel text the button is 20 + 2 * 8 = 36 high, so it covers x 100 to 250 and y 50 to 86;
// the mouse positions in the tests are chosen against these edges. The font is declared before the
// button, which gets its address, and so outlives it.
struct ButtonTest : ::testing::Test {
    ButtonTest() : button(&font, "Play") {
        button.set_position(100, 50);
        button.set_size(150, button.height);
        button.callback = [this] { ++activations; };
    }

    void frame() { button.update(16, input); }

    FakeFont font{10, 20};
    ScriptedInput input;
    Button button;
    int activations = 0;
};

TEST(ButtonSize, FollowsTheCaptionWithAnEightPixelMargin) {
    FakeFont font{10, 20};
    // Four characters of 10 pixels give 40, and the margin on both sides makes 56; the height is
    // 20 + 16 = 36.
    EXPECT_EQ(Button(&font, "Play").rect(), (Rect{0, 0, 56, 36}));
    // Without a font the caption measures nothing, and only the margins of 8 + 8 remain.
    EXPECT_EQ(Button(nullptr, "Play").rect(), (Rect{0, 0, 16, 16}));
    EXPECT_EQ(Button().rect(), (Rect{0, 0, 0, 0}));

    FakeTexture sheet{256, 128};
    // The sheet holds four rows of state pictures, so a 128-pixel height gives cells of 32.
    EXPECT_EQ(ImageButton(&sheet, 3).rect(), (Rect{0, 0, 32, 32}));
    EXPECT_EQ(ImageButton(nullptr, 3).rect(), (Rect{0, 0, 0, 0}));
}

TEST_F(ButtonTest, ClickActivatesOnReleaseOverTheButton) {
    input.move_mouse(120, 60);
    input.press_mouse(MOUSE_LEFT);
    frame();
    EXPECT_TRUE(button.is_pressed());
    EXPECT_TRUE(button.has_focus());
    EXPECT_EQ(activations, 0);

    // The release needs a frame of its own: only a release that follows a press seen earlier
    // counts as a click.
    input.next_frame();
    input.release_mouse_button(MOUSE_LEFT);
    frame();
    EXPECT_EQ(activations, 1);
    EXPECT_FALSE(button.is_pressed());
}

TEST_F(ButtonTest, ReleaseAfterDraggingOffDoesNotActivate) {
    input.move_mouse(120, 60);
    input.press_mouse(MOUSE_LEFT);
    frame();
    input.next_frame();
    // 400 is beyond the right edge at 250. The move comes before the release, so the frame that
    // sees the release already has the pointer off the button.
    input.move_mouse(400, 60);
    input.release_mouse_button(MOUSE_LEFT);
    frame();
    EXPECT_EQ(activations, 0);
    EXPECT_FALSE(button.is_pressed());
}

TEST_F(ButtonTest, PressElsewhereTakesTheFocusAway) {
    // Focused by hand first, so that the press at (10, 10), above and left of the button, has a
    // focus to take away.
    button.focus();
    input.move_mouse(10, 10);
    input.press_mouse(MOUSE_LEFT);
    frame();
    EXPECT_FALSE(button.has_focus());
    EXPECT_FALSE(button.is_pressed());
}

TEST_F(ButtonTest, HoverIncludesTheFarEdgesAndRespectsTheClip) {
    struct Case {
        Point mouse;
        Rect clip;
        bool hovered;
    };
    const Rect everywhere{0, 0, 1000, 1000};
    // The far edges count as inside: 100 + 150 = 250 and 50 + 36 = 86 hover, 251 and 87 do not.
    // The clip works the same way: with a right edge of 150, x = 150 hovers while x = 200 does
    // not, although the button covers both.
    const Case cases[] = {
        {{100, 50}, everywhere, true},       {{250, 86}, everywhere, true},
        {{251, 86}, everywhere, false},      {{250, 87}, everywhere, false},
        {{99, 60}, everywhere, false},       {{200, 60}, {0, 0, 150, 600}, false},
        {{150, 60}, {0, 0, 150, 600}, true},
    };
    for (const Case& c : cases) {
        input.next_frame();
        input.move_mouse(c.mouse.x, c.mouse.y);
        button.update(16, input, c.clip);
        EXPECT_EQ(button.is_hovered(), c.hovered) << c.mouse.x << "," << c.mouse.y;
    }
}

TEST_F(ButtonTest, ReturnAndKeypadEnterActivateOnceWhenFocused) {
    input.tap(KEY_RETURN);
    frame();
    EXPECT_EQ(activations, 0) << "an unfocused button ignores the keyboard";

    button.focus();
    for (Key key : {KEY_RETURN, KEY_KP_ENTER}) {
        activations = 0;
        input.tap(key);
        frame();
        input.next_frame(); // still held
        frame();
        // A held key that fired again in the second frame would make this 2.
        EXPECT_EQ(activations, 1);
    }
}

TEST_F(ButtonTest, SpaceArmsAndActivatesOnRelease) {
    button.focus();
    // Unlike Return, Space only arms the button when it goes down; the callback waits for the key
    // to come up.
    input.tap(KEY_SPACE);
    frame();
    EXPECT_TRUE(button.is_pressed());
    EXPECT_EQ(activations, 0);

    input.next_frame();
    frame();
    EXPECT_TRUE(button.is_pressed()) << "held Space keeps the pressed look";

    input.next_frame();
    input.release(KEY_SPACE);
    frame();
    EXPECT_EQ(activations, 1);
    EXPECT_FALSE(button.is_pressed());
}

TEST_F(ButtonTest, SpaceArmedButtonIsClearedByAMouseReleaseAwayFromIt) {
    button.focus();
    input.tap(KEY_SPACE);
    frame();
    ASSERT_TRUE(button.is_pressed());
    // A left button held since before, let go away from the button.
    input.press_mouse(MOUSE_LEFT);
    input.next_frame();
    input.move_mouse(400, 400);
    // The pressed state is the same whether Space or the mouse set it, so a left release off the
    // button ends it even though the key is still down.
    input.release_mouse_button(MOUSE_LEFT);
    frame();
    EXPECT_FALSE(button.is_pressed());
    EXPECT_EQ(activations, 0);
    input.next_frame();
    input.release(KEY_SPACE);
    frame();
    EXPECT_EQ(activations, 0) << "the disarmed Space release does not activate";
}

// One state of the button, with the colour and the top left corner expected of its caption. Hover
// and press are produced by the input, plain focus by calling focus().
struct DrawCase {
    const char* name;
    bool focused;
    bool hovered;
    bool pressed;
    Color text;
    Point caption;
};

// The pressed case sets all three flags and so shows that the pressed colour wins over focus and
// hover. Its caption moves one pixel right and down, from (155, 58) to (156, 59). The usual y is
// 50 + (36 - 20) / 2 = 58.
TEST_F(ButtonTest, DrawsEveryStateWithItsColoursAndMarks) {
    // Caption "Play" is 40 wide: x = 100 + 75 - 20.
    const DrawCase cases[] = {
        {"normal", false, false, false, {0, 90, 180}, {155, 58}},
        {"hovered", false, true, false, {0, 0, 0}, {155, 58}},
        {"focused", true, false, false, {0, 0, 255}, {155, 58}},
        {"pressed", true, true, true, {25, 25, 112}, {156, 59}},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new button for each case, so that no focus or press carries over from the one before.
        Button b(&font, "Play");
        b.set_position(100, 50);
        b.set_size(150, b.height);
        ScriptedInput state;
        state.move_mouse(c.hovered ? 120 : 0, c.hovered ? 60 : 0);
        if (c.pressed) {
            state.press_mouse(MOUSE_LEFT);
        }
        b.update(16, state);
        if (c.focused) {
            b.focus();
        }

        RecordingRenderer renderer;
        b.draw(renderer, {0, 0, 200, 600});
        ASSERT_FALSE(renderer.calls.empty());
        EXPECT_EQ(renderer.calls.front().kind, DrawCall::SET_CLIP);
        // The given clip ends at x = 200 and the button at 250, so their common part is 100 wide.
        EXPECT_EQ(renderer.calls.front().rect, (Rect{100, 50, 100, 36}));
        EXPECT_EQ(renderer.calls.back().kind, DrawCall::CLEAR_CLIP);

        const auto fills = renderer.of_kind(DrawCall::FILL_RECT);
        ASSERT_EQ(fills.size(), 1u);
        // The background is filled at full size; cutting it is left to the clip set before.
        EXPECT_EQ(fills[0].rect, b.rect());
        EXPECT_EQ(fills[0].color, background);

        const auto borders = renderer.of_kind(DrawCall::RECT);
        EXPECT_EQ(borders.size(), c.focused || c.hovered ? 1u : 0u);
        for (const DrawCall& border : borders) {
            EXPECT_EQ(border.rect, b.rect());
            EXPECT_EQ(border.color, black);
        }

        const auto dots = renderer.of_kind(DrawCall::DOTTED_LINE);
        EXPECT_EQ(dots.size(), c.focused ? 4u : 0u);
        if (c.focused) {
            // The focus mark is inset by 4 on every side: it starts at (100 + 4, 50 + 4), its
            // horizontal sides are 150 - 8 = 142 long and its vertical ones 36 - 8 = 28.
            EXPECT_EQ(dots[0].from, (Point{104, 54}));
            EXPECT_EQ(dots[0].length, 142);
            EXPECT_EQ(dots[1].length, 28);
            EXPECT_EQ(dots[0].color, black);
        }

        const DrawCall* caption = renderer.find_text("Play");
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->from, c.caption);
        EXPECT_EQ(caption->color, c.text);
    }
}

// A missing font leaves out the text alone. The background is still filled, and the border is
// there because the button has the focus.
TEST(ButtonDraw, WithoutAFontDrawsNoCaption) {
    Button button(nullptr, "Play");
    button.focus();
    RecordingRenderer renderer;
    button.draw(renderer);
    EXPECT_TRUE(renderer.of_kind(DrawCall::TEXT).empty());
    EXPECT_EQ(renderer.of_kind(DrawCall::FILL_RECT).size(), 1u);
    EXPECT_EQ(renderer.of_kind(DrawCall::RECT).size(), 1u);
}

// The column is the index given to the constructor, here 2 * 32 = 64. The row follows the state: 0
// normal, 1 hovered, 2 focused, 3 pressed, and pressed wins although the pointer is also over the
// button.
TEST(ImageButtonDraw, ShowsTheRowOfItsStateFromItsColumn) {
    FakeTexture sheet{256, 128};
    struct Case {
        bool focus;
        Point mouse;
        bool press;
        int row;
    };
    const Case cases[] = {
        {false, {0, 0}, false, 0},
        {false, {20, 20}, false, 1},
        {true, {0, 0}, false, 2},
        {false, {20, 20}, true, 3},
    };
    for (const Case& c : cases) {
        ImageButton b(&sheet, 2);
        b.set_position(10, 10);
        ScriptedInput state;
        state.move_mouse(c.mouse.x, c.mouse.y);
        if (c.press) {
            state.press_mouse(MOUSE_LEFT);
        }
        b.update(16, state);
        if (c.focus) {
            b.focus();
        }
        RecordingRenderer renderer;
        const Rect clip{0, 0, 25, 25};
        b.draw(renderer, clip);
        // The button spans 10 to 42, so a common part with the clip would be (10, 10, 15, 15).
        // Unlike Button, ImageButton passes the clip on as it got it.
        EXPECT_EQ(renderer.calls.front().rect, clip) << "clipped to the clip alone";
        const auto copies = renderer.of_kind(DrawCall::COPY);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(copies[0].rect, (Rect{64, 32 * c.row, 32, 32}));
        EXPECT_EQ(copies[0].destination, (Rect{10, 10, 32, 32}));
    }
}

} // namespace

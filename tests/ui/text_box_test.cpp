// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fake_font.hpp"
#include "support/recording_renderer.hpp"
#include "support/scripted_input.hpp"
#include "ui/text_box.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

// Glyphs are 10 pixels a byte; the text starts at x = 108 inside a box at x = 100.
struct TextBoxTest : ::testing::Test {
    TextBoxTest() : box(&font) {
        box.set_position(100, 50);
        box.set_size(200, box.height);
    }

    // One frame with the given keys pressed (count times each) and text typed.
    void frame(std::initializer_list<Key> keys = {}, const std::string& typed = "",
               uint32_t elapsed_ms = 16) {
        // Each key is let go first so that it counts as a new press even if the last frame used it
        // too. Shift is left out because shift() holds it down across frames.
        for (Key key : keys) {
            if (key != KEY_LEFT_SHIFT) {
                input.release(key);
            }
        }
        input.next_frame(elapsed_ms);
        for (Key key : keys) {
            input.press(key);
        }
        input.add_text(typed);
        box.update(elapsed_ms, input);
    }
    // Puts several presses of one key into a single frame, as key repeat does in a slow frame; the
    // box has to act on each of them and not just once per update.
    void presses(Key key, int count) {
        input.release(key);
        input.next_frame();
        for (int i = 0; i < count; ++i) {
            input.press(key);
        }
        box.update(16, input);
    }
    // Takes two updates, one with the press and one with the release, so that no drag is left
    // running for the next step. The height of 60 lies inside the box, which starts at 50; only x
    // decides whether the click hits.
    void click(int x, int clicks = 1) {
        input.release_mouse_button(MOUSE_LEFT);
        input.next_frame();
        input.move_mouse(x, 60);
        input.press_mouse(MOUSE_LEFT, clicks);
        box.update(16, input);
        input.next_frame();
        input.release_mouse_button(MOUSE_LEFT);
        box.update(16, input);
    }
    // The End key puts the caret behind the text, where the tests begin counting.
    void start_with(const std::string& text) {
        box.set_text(text);
        box.focus();
        frame({KEY_END});
    }
    void shift(bool down) { input.set_key(KEY_LEFT_SHIFT, down); }
    std::string selected() const {
        return box.text().substr(box.selection_begin(), box.selection_size());
    }

    // Must stay declared before the box: members are built in this order, and the box is
    // constructed with the font's address.
    FakeFont font{10, 20};
    ScriptedInput input;
    TextBox box;
};

TEST(TextBoxSize, IsSampleTextPlusMargins) {
    FakeFont font{10, 20};
    // The margins are 8 pixels on each side, which leaves 110 x 20 for the sample text; without a
    // font only the margins remain.
    EXPECT_EQ(TextBox(&font).rect(), (Rect{0, 0, 126, 36}));
    EXPECT_EQ(TextBox(nullptr).rect(), (Rect{0, 0, 16, 16}));
}

TEST_F(TextBoxTest, TypingInsertsAtTheCaretAndReplacesASelection) {
    start_with("held");
    frame({KEY_LEFT});
    // The caret stands before the "d", so "hel" + "lo wor" + "d" results and the caret moves from
    // 3 to 3 + 6 = 9.
    frame({}, "lo wor");
    EXPECT_EQ(box.text(), "hello word");
    EXPECT_EQ(box.caret_position(), 9u);

    click(110, 2);
    EXPECT_EQ(selected(), "hello word");
    frame({}, "x");
    EXPECT_EQ(box.text(), "x");
    EXPECT_EQ(box.caret_position(), 1u);
}

TEST_F(TextBoxTest, BackspaceAndDeleteCountEveryRepeatAndTakeASelectionFirst) {
    start_with("abcdefgh");
    presses(KEY_BACKSPACE, 3);
    EXPECT_EQ(box.text(), "abcde");

    frame({KEY_HOME});
    presses(KEY_DELETE, 2);
    EXPECT_EQ(box.text(), "cde");
    // More presses than bytes: the surplus ones do nothing at the end of the text.
    presses(KEY_DELETE, 9);
    EXPECT_EQ(box.text(), "");

    start_with("abcdefgh");
    shift(true);
    frame({KEY_LEFT});
    frame({KEY_LEFT});
    shift(false);
    ASSERT_EQ(selected(), "gh");
    presses(KEY_BACKSPACE, 1);
    EXPECT_EQ(box.text(), "abcdef") << "one press deletes only the selection";
    EXPECT_EQ(box.caret_position(), 6u);

    frame({KEY_HOME});
    shift(true);
    frame({KEY_RIGHT});
    shift(false);
    // The first press removes the selected "a", the second the "b" after the caret.
    presses(KEY_DELETE, 2);
    EXPECT_EQ(box.text(), "cdef") << "the selection, then one more byte";
}

TEST_F(TextBoxTest, ASelectionSurvivesFramesWithoutKeys) {
    start_with("abc");
    click(110, 2);
    // Frames without input must neither drop the selection nor replace it with empty typed text.
    for (int i = 0; i < 3; ++i) {
        frame();
    }
    EXPECT_EQ(box.text(), "abc");
    EXPECT_EQ(selected(), "abc");
}

TEST_F(TextBoxTest, ShiftArrowsGrowAndShrinkTheSelectionByOne) {
    start_with("abcdefgh");
    presses(KEY_LEFT, 3);
    ASSERT_EQ(box.caret_position(), 5u);
    shift(true);
    // The selection starts from the caret at 5, and that end stays fixed while the other one
    // moves: 4, then 3, then back to 4.
    frame({KEY_LEFT});
    EXPECT_EQ(box.selection_begin(), 4u);
    EXPECT_EQ(box.selection_size(), 1u);
    frame({KEY_LEFT});
    EXPECT_EQ(box.selection_begin(), 3u);
    EXPECT_EQ(box.selection_size(), 2u);
    frame({KEY_RIGHT});
    EXPECT_EQ(box.selection_begin(), 4u);
    EXPECT_EQ(box.selection_size(), 1u);
    shift(false);
    // An arrow without shift drops the selection.
    frame({KEY_RIGHT});
    EXPECT_EQ(box.selection_size(), 0u);
    EXPECT_EQ(box.caret_position(), 5u);
}

TEST_F(TextBoxTest, ShiftLeftAtTheStartSelectsNothing) {
    start_with("ab");
    frame({KEY_HOME});
    shift(true);
    frame({KEY_LEFT});
    EXPECT_EQ(box.selection_size(), 0u);
    // The step left at 0 must not shift the fixed end either, or this step would not select
    // exactly the "a".
    frame({KEY_RIGHT});
    EXPECT_EQ(selected(), "a");
}

TEST_F(TextBoxTest, ShiftHomeAndShiftEndExtendTheSelectionToTheEnds) {
    for (Key key : {KEY_HOME, KEY_END}) {
        start_with("abcdefgh");
        presses(KEY_LEFT, 3);
        shift(true);
        frame({KEY_LEFT});
        frame({KEY_LEFT});
        ASSERT_EQ(box.selection_begin(), 3u);
        ASSERT_EQ(box.selection_size(), 2u);
        // Starts with "de", bytes 3 to 5, selected from right to left. Shift+Home extends to 0 and
        // gives bytes 0 to 5. Shift+End keeps the "de" and adds the rest, bytes 3 to 8, instead of
        // starting over from the fixed end at 5.
        frame({key});
        shift(false);
        if (key == KEY_HOME) {
            EXPECT_EQ(selected(), "abcde");
            EXPECT_EQ(box.caret_position(), 0u);
        } else {
            EXPECT_EQ(selected(), "defgh");
            EXPECT_EQ(box.caret_position(), 8u);
        }
    }
}

TEST_F(TextBoxTest, ClicksPlaceTheCaretAndDoubleClicksSelectAll) {
    start_with("abcdef");
    struct Case {
        int x;
        std::size_t caret;
    };
    // The byte whose right half or more lies left of the pointer is passed.
    for (const Case c : {Case{100, 0u}, Case{108, 0u}, Case{118, 1u}, Case{119, 2u}, Case{135, 3u},
                         Case{290, 6u}}) {
        // Clicks in the left margin give 0, and those behind the last glyph give the text's
        // length, 6.
        click(c.x);
        EXPECT_EQ(box.caret_position(), c.caret) << "x = " << c.x;
        EXPECT_EQ(box.selection_size(), 0u);
    }
    click(130, 2);
    EXPECT_EQ(selected(), "abcdef");
    // Selecting everything leaves the caret at the end, so typing or shift with an arrow goes on
    // from there.
    EXPECT_EQ(box.caret_position(), 6u);
}

TEST_F(TextBoxTest, DraggingSelectsBetweenThePressAndThePointer) {
    start_with("abcdef");
    input.next_frame();
    // 145 is 37 pixels into the text and sets the fixed end at byte 4; the move to 118, 10 pixels
    // in, takes the caret to byte 1. Bytes 1 to 4 are "bcd".
    input.move_mouse(145, 60);
    input.press_mouse(MOUSE_LEFT);
    box.update(16, input);
    input.next_frame();
    input.move_mouse(118, 60);
    box.update(16, input);
    EXPECT_EQ(selected(), "bcd");
    input.next_frame();
    input.release_mouse_button(MOUSE_LEFT);
    box.update(16, input);
    input.next_frame();
    input.move_mouse(200, 60);
    box.update(16, input);
    EXPECT_EQ(selected(), "bcd") << "the drag ended with the release";
}

TEST_F(TextBoxTest, FocusComesFromAPressInsideAndGoesWithAPressOutside) {
    box.set_text("abc");
    input.move_mouse(110, 60);
    // The right button gives focus as well, not just the left one.
    input.press_mouse(MOUSE_RIGHT);
    box.update(16, input);
    EXPECT_TRUE(box.has_focus());

    click(120);
    click(120, 2);
    ASSERT_EQ(box.selection_size(), 3u);
    // The box ends at x = 300, so this press is outside and takes away both the focus and the
    // selection.
    click(400);
    EXPECT_FALSE(box.has_focus());
    EXPECT_EQ(box.selection_size(), 0u);

    frame({}, "zz");
    EXPECT_EQ(box.text(), "abc") << "no typing without focus";
}

TEST_F(TextBoxTest, ArrivingByTabSelectsEverything) {
    box.set_text("abc");
    box.focus();
    // Focus is set before the frame in which Tab is seen as pressed; the two together are what the
    // box meets when the user tabs into it.
    frame({KEY_TAB});
    EXPECT_EQ(selected(), "abc");
}

TEST_F(TextBoxTest, CaretBlinksEvery512MsAndShowsSteadilyAfterAnEdit) {
    start_with("abc");
    // The End key in start_with restarted the blink, so the time counts from 0: 500 is still in
    // the first phase, 516 in the second.
    frame({}, "", 500);
    EXPECT_TRUE(box.caret_shown());
    frame({}, "", 16);
    EXPECT_FALSE(box.caret_shown());
    // 1016 ms in all, just short of the second change at 1024; the 12 ms that follow reach 1028.
    // The time past a change must be carried over, or the blink would fall behind with each frame.
    frame({}, "", 500);
    EXPECT_FALSE(box.caret_shown());
    frame({}, "", 12);
    EXPECT_TRUE(box.caret_shown());
    frame({}, "", 600);
    EXPECT_FALSE(box.caret_shown());
    frame({KEY_LEFT}, "", 16);
    EXPECT_TRUE(box.caret_shown()) << "a caret move shows the caret at once";
    // Still below 512 when counted from the caret move.
    frame({}, "", 500);
    EXPECT_TRUE(box.caret_shown()) << "and restarts the phase";
}

TEST_F(TextBoxTest, ScrollsToKeepTheCaretInsideAndBackToStayFilled) {
    // The inner width is 184 pixels: 18 glyphs.
    start_with("abcdefghijklmnopqrstuvwxy");
    // 25 glyphs need 250 pixels. With 7 skipped the other 18 take 180 and the caret fits in; with
    // 6 skipped it would stand at 190.
    EXPECT_EQ(box.scroll_offset(), 7u);
    // 20 glyphs are left. With 3 skipped the rest is 170 + 8 = 178, still narrower than 184, so
    // one more comes back; with 2 skipped it is 188 and the scrolling stops.
    presses(KEY_BACKSPACE, 5);
    // Scrolls back while the rest plus 8 pixels is narrower than 184.
    EXPECT_EQ(box.scroll_offset(), 2u);
    frame({KEY_HOME});
    EXPECT_EQ(box.scroll_offset(), 0u);
    // A caret behind 19 glyphs would stand at 190 pixels, so one glyph has to leave on the left.
    presses(KEY_RIGHT, 19);
    EXPECT_EQ(box.scroll_offset(), 1u);
    presses(KEY_LEFT, 19);
    EXPECT_EQ(box.scroll_offset(), 0u) << "a caret left of the scroll pulls it along";
}

TEST_F(TextBoxTest, StepsOverWholeUtf8Characters) {
    const std::string a_ring = "\xC3\x85"; // Å
    const std::string times = "\xC3\x97";  // ×
    start_with(a_ring + "sa");
    // From 4 over two single bytes to 2, right behind the two-byte letter; the one Backspace below
    // must then remove both of its bytes.
    presses(KEY_LEFT, 2);
    EXPECT_EQ(box.caret_position(), 2u);
    presses(KEY_BACKSPACE, 1);
    EXPECT_EQ(box.text(), "sa");

    start_with(a_ring + "sa" + times);
    frame({KEY_HOME});
    presses(KEY_DELETE, 1);
    EXPECT_EQ(box.text(), "sa" + times);
    frame({KEY_END});
    shift(true);
    frame({KEY_LEFT});
    shift(false);
    EXPECT_EQ(selected(), times);
    frame({KEY_RIGHT});
    frame({KEY_HOME});
    // The steps go to 1, 2 and 4, the last one over both bytes of the sign.
    presses(KEY_RIGHT, 3);
    EXPECT_EQ(box.caret_position(), 4u);
    frame({}, a_ring);
    EXPECT_EQ(box.text(), "sa" + times + a_ring);

    // A click inside a two-byte glyph never lands between its bytes.
    start_with(times + times);
    // The four bytes are drawn from 108 to 148, so the clicks run from the margin across both
    // glyphs to beyond the end. An odd caret position would split a character.
    for (int x = 100; x < 160; ++x) {
        click(x);
        EXPECT_EQ(box.caret_position() % 2, 0u) << "x = " << x;
    }
}

TEST_F(TextBoxTest, DrawsTextCaretAndSelection) {
    start_with("hello");
    RecordingRenderer renderer;
    box.draw(renderer, {0, 0, 250, 600});

    EXPECT_EQ(renderer.calls.front().kind, DrawCall::SET_CLIP);
    // The box reaches from 100 to 300 and the given clip ends at 250, so 150 pixels are left.
    EXPECT_EQ(renderer.calls.front().rect, (Rect{100, 50, 150, 36}));
    const auto fills = renderer.of_kind(DrawCall::FILL_RECT);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rect, box.rect());
    EXPECT_EQ(fills[0].color, (Color{255, 255, 255}));
    const auto texts = renderer.of_kind(DrawCall::TEXT);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].from, (Point{108, 58}));
    EXPECT_EQ(texts[0].color, (Color{0, 0, 0}));
    const auto lines = renderer.of_kind(DrawCall::LINE);
    ASSERT_EQ(lines.size(), 1u);
    // The caret stands behind five glyphs, at 108 + 50, and is one text line of 20 pixels high.
    EXPECT_EQ(lines[0].from, (Point{158, 58}));
    EXPECT_EQ(lines[0].to, (Point{158, 78}));
    EXPECT_EQ(renderer.calls.back().kind, DrawCall::CLEAR_CLIP);

    shift(true);
    frame({KEY_LEFT});
    frame({KEY_LEFT});
    shift(false);
    renderer.reset();
    box.draw(renderer, {0, 0, 250, 600});
    const auto selection_fills = renderer.of_kind(DrawCall::FILL_RECT);
    ASSERT_EQ(selection_fills.size(), 2u);
    // The selected "lo" begins behind three glyphs, at 108 + 30, and is 20 wide.
    EXPECT_EQ(selection_fills[1].rect, (Rect{138, 58, 20, 20}));
    EXPECT_EQ(selection_fills[1].color, (Color{0, 0, 255}));
    EXPECT_EQ(selection_fills[1].clip, (Rect{138, 58, 20, 20}));
    const auto both = renderer.of_kind(DrawCall::TEXT);
    // The whole text is drawn in black and then again in white from the same point, with the clip
    // set to the selection. That way the white glyphs lie exactly over the black ones and need no
    // measuring of their own.
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[1].color, (Color{255, 255, 255}));
    EXPECT_EQ(both[1].from, (Point{108, 58}));
}

TEST_F(TextBoxTest, DrawsFromTheScrollOffsetAndNoCaretWithoutFocus) {
    start_with("abcdefghijklmnopqrstuvwxy");
    // Losing focus removes the caret but leaves the scroll offset at 7, so the text drawn begins
    // with the eighth letter, "h".
    box.unfocus();
    RecordingRenderer renderer;
    box.draw(renderer);
    const auto texts = renderer.texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "hijklmnopqrstuvwxy");
    EXPECT_TRUE(renderer.of_kind(DrawCall::LINE).empty());
}

TEST_F(TextBoxTest, WantsAFrameAtItsNextBlinkOnlyWhileFocused) {
    EXPECT_EQ(box.next_tick_ms(), no_tick_due);
    start_with("abc");
    frame({}, "", 200);
    EXPECT_EQ(box.next_tick_ms(), 512u - 200u);
    // Waits for exactly the time the box asked for, 312 ms, which brings the phase to 512 and
    // changes the caret in this very frame; a full phase is then due next.
    frame({}, "", box.next_tick_ms());
    EXPECT_FALSE(box.caret_shown()) << "the tick falls on the blink";
    EXPECT_EQ(box.next_tick_ms(), 512u);
    box.unfocus();
    // Without focus no caret blinks, so the box must not go on waking the program.
    EXPECT_EQ(box.next_tick_ms(), no_tick_due);
}

} // namespace

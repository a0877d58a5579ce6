// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/color_palette.hpp"
#include "support/click.hpp"
#include "support/fake_font.hpp"
#include "support/recording_renderer.hpp"
#include "support/scripted_input.hpp"
#include "ui/palette_panel.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

const Color white{255, 255, 255};

// The background entry plus count colours of increasing brightness, in that palette order.
ColorPalette palette_of(int count) {
    ColorPalette palette;
    palette.set_color(white, background_name, '.');
    for (int i = 0; i < count; ++i) {
        palette.set_color(Color{i * 20, 0, 0}, "c" + std::to_string(i), static_cast<char>('a' + i));
    }
    return palette;
}

PalettePanel panel_of(int count, int width = 212) {
    PalettePanel panel;
    panel.set_palette(palette_of(count));
    panel.set_position(10, 100);
    panel.set_width(width);
    return panel;
}

void click(PalettePanel& panel, ScriptedInput& input, int x, int y) {
    click(panel, input, Point{x, y});
}

} // namespace

TEST(PalettePanel, LaysSwatchesOutInCentredRowsWithRoomForTheSelectionRings) {
    // Swatches of 32 on a pitch of 40, with 7 pixels around the block for the rings of the
    // selected swatch: six columns fit in 256 pixels.
    PalettePanel three = panel_of(3, 256);
    ASSERT_EQ(three.swatches().size(), 3u); // the background is no swatch
    EXPECT_EQ(three.height, 7 + 32 + 7);
    EXPECT_EQ(panel_of(8, 256).height, 7 + 72 + 7);
    // A row of three is 112 wide, so offset 128 - 56 = 72.
    EXPECT_EQ(three.swatch_rect(0), (Rect{10 + 72, 107, 32, 32}));
    EXPECT_EQ(three.swatch_rect(2), (Rect{10 + 72 + 80, 107, 32, 32}));

    // At scale 2 everything doubles and still six columns fit twice the width.
    PalettePanel doubled;
    doubled.set_palette(palette_of(8));
    doubled.set_scale(UiScale{2.0});
    doubled.set_width(512);
    EXPECT_EQ(doubled.height, 2 * (7 + 72 + 7));
    EXPECT_EQ(doubled.swatch_rect(1).width, 64);
}

TEST(PalettePanel, TheSelectedSwatchIsLargerInsideADoubleRing) {
    PalettePanel panel = panel_of(3, 256);
    RecordingRenderer renderer;
    panel.draw(renderer);
    const auto fills = renderer.of_kind(DrawCall::FILL_RECT);
    // The selected swatch: black ring, white ring, then the colour 3 pixels larger all round;
    // then one fill for each other swatch.
    ASSERT_EQ(fills.size(), 5u);
    const Rect swatch = panel.swatch_rect(0);
    EXPECT_EQ(fills[0].rect, (Rect{swatch.x - 7, swatch.y - 7, 46, 46}));
    EXPECT_EQ(fills[0].color, (Color{0, 0, 0}));
    EXPECT_EQ(fills[1].rect, (Rect{swatch.x - 5, swatch.y - 5, 42, 42}));
    EXPECT_EQ(fills[1].color, white);
    EXPECT_EQ(fills[2].rect, (Rect{swatch.x - 3, swatch.y - 3, 38, 38}));
    EXPECT_EQ(fills[2].color, panel.swatches()[0]);
    EXPECT_EQ(fills[3].rect, panel.swatch_rect(1));
    // The rings stay inside the panel and clear of the next swatch.
    EXPECT_GE(fills[0].rect.y, panel.y);
    EXPECT_LT(fills[0].rect.x + fills[0].rect.width, panel.swatch_rect(1).x);
}

TEST(PalettePanel, ShowsAndTakesTheDigitKeysOfTheFirstNineColours) {
    FakeFont font{10, 20};
    PalettePanel panel = panel_of(11, 256);
    panel.set_label_font(&font);
    RecordingRenderer renderer;
    panel.draw(renderer);
    std::vector<std::string> labels = renderer.texts();
    ASSERT_EQ(labels.size(), 9u);
    EXPECT_EQ(labels.front(), "1");
    EXPECT_EQ(labels.back(), "9");
    // Each digit sits in the middle of its swatch, in black or white for contrast: the first
    // swatch is black, so its digit is white.
    const auto texts = renderer.of_kind(DrawCall::TEXT);
    const Rect first = panel.swatch_rect(0);
    EXPECT_EQ(texts[0].from, (Point{first.x + 16 - 5, first.y + 16 - 10}));
    EXPECT_EQ(texts[0].color, white);

    ScriptedInput input;
    int selections = 0;
    panel.on_select = [&] { selections += 1; };
    for (const auto& [key, expected] : {std::pair{KEY_3, 2u}, {KEY_9, 8u}, {KEY_1, 0u}}) {
        input.tap(key);
        panel.update(16, input);
        EXPECT_EQ(panel.selected_index(), expected) << "key " << key;
    }
    EXPECT_EQ(selections, 3);
    // A digit beyond the palette selects nothing.
    PalettePanel short_panel = panel_of(2, 256);
    input.tap(KEY_5);
    short_panel.update(16, input);
    EXPECT_EQ(short_panel.selected_index(), 0u);
}

TEST(PalettePanel, KeysCycleThroughTheColours) {
    struct Case {
        Key key;
        size_t from;
        size_t expected;
    };
    const Case cases[] = {
        {KEY_END, 2, 0},       {KEY_END, 0, 1},  {KEY_KP_1, 1, 2}, {KEY_LEFT_ALT, 0, 1},
        {KEY_RIGHT_ALT, 0, 1}, {KEY_HOME, 0, 2}, {KEY_KP_7, 2, 1},
    };
    for (const Case& c : cases) {
        PalettePanel panel = panel_of(3);
        ScriptedInput input;
        // Reach the start index through the keys themselves.
        for (size_t i = 0; i < c.from; ++i) {
            input.tap(KEY_END);
            panel.update(16, input);
        }
        input.release(KEY_END);
        int selections = 0;
        panel.on_select = [&] { selections += 1; };
        // Down and up within the frame: Alt counts on its release.
        input.tap(c.key);
        input.release(c.key);
        panel.update(16, input);
        EXPECT_EQ(panel.selected_index(), c.expected) << "key " << c.key << " from " << c.from;
        EXPECT_EQ(selections, 1);
        ASSERT_NE(panel.selected_color(), nullptr);
        EXPECT_EQ(*panel.selected_color(), panel.swatches()[c.expected]);
    }
}

TEST(PalettePanel, AltAsAModifierOrAroundAFocusChangeLeavesTheColour) {
    const auto alt_then = [](const std::function<void(ScriptedInput&)>& between) {
        PalettePanel panel = panel_of(3);
        ScriptedInput input;
        input.next_frame();
        input.press(KEY_LEFT_ALT);
        panel.update(16, input);
        input.next_frame();
        between(input);
        input.release(KEY_LEFT_ALT);
        panel.update(16, input);
        return panel.selected_index();
    };
    // Alt+Tab, AltGr+Q typing a character, Alt+click, and the release the system makes up
    // when the window loses the keyboard.
    EXPECT_EQ(alt_then([](ScriptedInput& input) { input.press(KEY_TAB); }), 0u);
    EXPECT_EQ(alt_then([](ScriptedInput& input) {
                  input.press(KEY_Q);
                  input.release(KEY_Q);
              }),
              0u);
    EXPECT_EQ(alt_then([](ScriptedInput& input) { input.press_mouse(MOUSE_LEFT); }), 0u);
    EXPECT_EQ(alt_then([](ScriptedInput& input) { input.keyboard_focus_changed(); }), 0u);
    // Held on its own for a while, it still counts when let go.
    EXPECT_EQ(alt_then([](ScriptedInput&) {}), 1u);
}

TEST(PalettePanel, KeysPickNothingWhileTheHostTypes) {
    PalettePanel panel = panel_of(3);
    panel.set_takes_keys(false);
    ScriptedInput input;
    for (const Key key : {KEY_3, KEY_END, KEY_HOME, KEY_KP_1, KEY_LEFT_ALT}) {
        input.tap(key);
        input.release(key);
        panel.update(16, input);
        EXPECT_EQ(panel.selected_index(), 0u) << "key " << key;
    }
}

TEST(PalettePanel, ClickSelectsTheSwatchAtOrBeforeThePointer) {
    PalettePanel panel = panel_of(8, 256); // six in the first row, two in the second
    ScriptedInput input;
    int selections = 0;
    panel.on_select = [&] { selections += 1; };
    // A row of six is 232 wide, so the swatches start 12 pixels in and 7 down.
    const int left = 10 + 12;
    const int top = 100 + 7;
    struct Case {
        int x;
        int y;
        size_t expected;
    };
    const Case cases[] = {
        {left + 36, top + 1, 0}, // the gap after the first swatch belongs to it
        {left + 40 + 5, top + 1, 1},
        {left + 5, top + 40, 6},   // second row
        {left + 230, top + 40, 7}, // right of the last swatch: clamped to the last colour
    };
    for (const Case& c : cases) {
        click(panel, input, c.x, c.y);
        EXPECT_EQ(panel.selected_index(), c.expected) << c.x << "," << c.y;
    }
    EXPECT_EQ(selections, 4);

    // Outside the clip nothing is selected.
    input.next_frame();
    input.move_mouse(10 + 40, 101);
    input.press_mouse(MOUSE_LEFT);
    panel.update(16, input, Rect{0, 0, 20, 20});
    EXPECT_EQ(panel.selected_index(), 7u);
}

TEST(PalettePanel, OnlyBackgroundLeavesNoColourToReport) {
    PalettePanel panel = panel_of(0);
    ScriptedInput input;
    int selections = 0;
    panel.on_select = [&] { selections += 1; };
    click(panel, input, 12, 102);
    input.tap(KEY_END);
    panel.update(16, input);
    input.tap(KEY_HOME);
    panel.update(16, input);
    EXPECT_EQ(panel.selected_color(), nullptr);
    EXPECT_EQ(selections, 0);
    EXPECT_EQ(panel.height, 0);
}

TEST(PalettePanel, SelectionBeyondAShorterPaletteIsNoColour) {
    PalettePanel panel = panel_of(3);
    ScriptedInput input;
    input.tap(KEY_HOME); // the last of three
    panel.update(16, input);
    panel.set_palette(palette_of(1));
    EXPECT_EQ(panel.selected_color(), nullptr);
    input.tap(KEY_END); // wraps to the first
    panel.update(16, input);
    ASSERT_NE(panel.selected_color(), nullptr);
    EXPECT_EQ(panel.selected_index(), 0u);
}

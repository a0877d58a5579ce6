#include "model/color_palette.hpp"
#include "support/click.hpp"
#include "support/recording_renderer.hpp"
#include "support/scripted_input.hpp"
#include "ui/palette_panel.hpp"

#include <gtest/gtest.h>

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

TEST(PalettePanel, LaysSwatchesOutInCentredRows) {
    PalettePanel three = panel_of(3);
    ASSERT_EQ(three.swatches().size(), 3u); // the background is no swatch
    EXPECT_EQ(three.height, 32);
    EXPECT_EQ(panel_of(8).height, 68);

    // Six columns fit in 212 pixels; one row of three is 104 wide, so offset 106 - 52 = 54.
    RecordingRenderer renderer;
    three.draw(renderer);
    const auto fills = renderer.of_kind(DrawCall::FILL_RECT);
    ASSERT_EQ(fills.size(), 3u);
    EXPECT_EQ(fills[0].rect, (Rect{10 + 54, 100, 32, 32}));
    EXPECT_EQ(fills[2].rect, (Rect{10 + 54 + 72, 100, 32, 32}));
    // The selected swatch is outlined in the background colour, the others in black.
    const auto outlines = renderer.of_kind(DrawCall::RECT);
    ASSERT_EQ(outlines.size(), 3u);
    EXPECT_EQ(outlines[0].color, white);
    EXPECT_EQ(outlines[1].color, (Color{0, 0, 0}));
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
        input.tap(c.key);
        panel.update(16, input);
        EXPECT_EQ(panel.selected_index(), c.expected) << "key " << c.key << " from " << c.from;
        EXPECT_EQ(selections, 1);
        ASSERT_NE(panel.selected_color(), nullptr);
        EXPECT_EQ(*panel.selected_color(), panel.swatches()[c.expected]);
    }
}

TEST(PalettePanel, ClickSelectsTheSwatchAtOrBeforeThePointer) {
    PalettePanel panel = panel_of(8); // six in the first row, two in the second
    ScriptedInput input;
    int selections = 0;
    panel.on_select = [&] { selections += 1; };
    // Six swatches fill a whole 212-pixel row, so the offset is 0.
    struct Case {
        int x;
        int y;
        size_t expected;
    };
    const Case cases[] = {
        {10 + 0 + 34, 101, 0}, // the gap after the first swatch belongs to it
        {10 + 36 + 5, 101, 1},
        {10 + 5, 100 + 40, 6},   // second row
        {10 + 200, 100 + 40, 7}, // right of the last swatch: clamped to the last colour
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

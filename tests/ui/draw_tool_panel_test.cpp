// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fake_texture.hpp"
#include "support/recording_renderer.hpp"
#include "support/scripted_input.hpp"
#include "ui/draw_tool_panel.hpp"

#include <gtest/gtest.h>

// Checks a row of five tool icons: its size, the choice of a tool by mouse, and how the chosen one
// is drawn. The sheet has five columns and two rows of 32 pixels, and the icons stand 36 apart, so
// the panel is 5 * 32 + 4 * 4 = 176 wide. A press handled by update() sets the selected tool and
// calls on_change; draw() then takes that icon from row 0 and the others from row 1.
TEST(DrawToolPanel, SizedByTheIconsAndPickedByClick) {
    FakeTexture icons(160, 64); // s = 32
    DrawToolPanel tools(&icons);
    EXPECT_EQ(tools.width, 176);
    EXPECT_EQ(tools.height, 32);
    tools.set_position(100, 50);

    ScriptedInput input;
    int changes = 0;
    tools.on_change = [&] { changes += 1; };
    struct Case {
        int x;
        int tool;
    };
    // The tool is the distance from the left edge divided by 36: 140 gives 40 / 36 = 1. At 276,
    // the far edge, 176 / 36 is still 4.
    for (const Case& c : {Case{140, 1}, Case{100 + 36 * 4, 4}, Case{276, 4}, Case{100, 0}}) {
        input.next_frame();
        input.move_mouse(c.x, 60);
        input.press_mouse(MOUSE_LEFT);
        tools.update(16, input);
        EXPECT_EQ(tools.selected_tool(), c.tool) << c.x;
        input.next_frame();
        input.release_mouse_button(MOUSE_LEFT);
        tools.update(16, input);
    }
    // The third click chose tool 4 while it was already selected, so each press on the panel is
    // reported, not just a different choice.
    EXPECT_EQ(changes, 4);

    // A press below the panel changes nothing.
    input.next_frame();
    // The lower edge is at 50 + 32 = 82, so this is one pixel past it.
    input.move_mouse(140, 83);
    input.press_mouse(MOUSE_LEFT);
    tools.update(16, input);
    EXPECT_EQ(tools.selected_tool(), 0);
    EXPECT_EQ(changes, 4);
}

TEST(DrawToolPanel, SelectedToolShowsRowZeroAndAnOutline) {
    FakeTexture icons(160, 64);
    DrawToolPanel tools(&icons);
    ScriptedInput input;
    input.move_mouse(80, 10); // tool 2
    input.press_mouse(MOUSE_LEFT);
    tools.update(16, input);

    RecordingRenderer renderer;
    tools.draw(renderer);
    const auto copies = renderer.of_kind(DrawCall::COPY);
    ASSERT_EQ(copies.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(copies[i].rect, (Rect{i * 32, i == 2 ? 0 : 32, 32, 32}));
        EXPECT_EQ(copies[i].destination, (Rect{i * 36, 0, 32, 32}));
    }
    const auto outlines = renderer.of_kind(DrawCall::RECT);
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_EQ(outlines[0].rect, (Rect{72, 0, 32, 32}));
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fake_font.hpp"
#include "support/fake_texture.hpp"
#include "support/recording_renderer.hpp"
#include "ui/static_image.hpp"
#include "ui/static_text.hpp"
#include "ui/tooltip.hpp"

#include <gtest/gtest.h>

namespace {

// Checks three small drawing helpers by the calls they record: a label that takes its size from
// its text and is cut at its rectangle, an image that stays at its texture's size inside a larger
// rectangle, and a tooltip box drawn by a plain function. The fake font measures 10 pixels per
// byte and 20 per line, so the expected places can be worked out by hand.
TEST(StaticText, IsSizedToItsTextAndCutAtItsRectangle) {
    FakeFont font{10, 20};
    StaticText label(&font, "Title:");
    EXPECT_EQ(label.rect(), (Rect{0, 0, 60, 20}));
    EXPECT_FALSE(label.can_focus());
    // Without a font there is nothing to measure, so the label is empty.
    EXPECT_EQ(StaticText(nullptr, "Title:").rect(), (Rect{0, 0, 0, 0}));

    // Owners may make a label narrower than its text: the text stays centred and is cut.
    label.set_position(100, 10);
    label.set_size(40, 20);
    RecordingRenderer renderer;
    label.draw(renderer, {0, 0, 130, 600});
    ASSERT_EQ(renderer.calls.front().kind, DrawCall::SET_CLIP);
    // The label's 100 to 140 is cut by the given clip at 130, which leaves 30 pixels.
    EXPECT_EQ(renderer.calls.front().rect, (Rect{100, 10, 30, 20}));
    const DrawCall* text = renderer.find_text("Title:");
    ASSERT_NE(text, nullptr);
    // 60 pixels of text in 40 start at 100 + (40 - 60) / 2 = 90, left of the label.
    EXPECT_EQ(text->from, (Point{90, 10}));
    EXPECT_EQ(text->color, (Color{0, 0, 0}));
    EXPECT_EQ(renderer.calls.back().kind, DrawCall::CLEAR_CLIP);
}

TEST(StaticImage, DrawsTheWholeTextureCentredWithoutClipping) {
    FakeTexture logo{64, 32};
    StaticImage image(&logo);
    EXPECT_EQ(image.rect(), (Rect{0, 0, 64, 32}));
    EXPECT_FALSE(image.can_focus());
    image.set_position(10, 20);
    image.set_size(100, 100);
    RecordingRenderer renderer;
    // A clip of one pixel has no effect: the image still makes a single copy and sets no clip.
    image.draw(renderer, {0, 0, 1, 1});
    ASSERT_EQ(renderer.calls.size(), 1u);
    EXPECT_EQ(renderer.calls[0].kind, DrawCall::COPY);
    EXPECT_EQ(renderer.calls[0].texture, &logo);
    EXPECT_EQ(renderer.calls[0].rect, (Rect{0, 0, 0, 0}));
    // 10 + (100 - 64) / 2 = 28 and 20 + (100 - 32) / 2 = 54; the texture is not stretched.
    EXPECT_EQ(renderer.calls[0].destination, (Rect{28, 54, 64, 32}));
}

TEST(Tooltip, DrawsWhiteTextOnADarkBoxTwoPixelsIn) {
    FakeFont font{10, 20};
    RecordingRenderer renderer;
    draw_tooltip_box(renderer, font, 30, 40, "Undo");
    const auto fills = renderer.of_kind(DrawCall::FILL_RECT);
    ASSERT_EQ(fills.size(), 1u);
    // Four glyphs of 10 plus 2 pixels on each side, and one line of 20 plus the same.
    EXPECT_EQ(fills[0].rect, (Rect{30, 40, 44, 24}));
    EXPECT_EQ(fills[0].color, (Color{64, 64, 64}));
    const DrawCall* text = renderer.find_text("Undo");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->from, (Point{32, 42}));
    EXPECT_EQ(renderer.color, (Color{255, 255, 255}));
    EXPECT_TRUE(renderer.of_kind(DrawCall::SET_CLIP).empty());
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fake_font.hpp"
#include "support/recording_renderer.hpp"
#include "ui/button.hpp"
#include "ui/message_box.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// Only the width is forced to 150; the height stays as the Button constructor set it, 36 with the
// 20-pixel font used here. The sums in these tests rest on that width: with 8 pixels of spacing,
// each button takes 158 of the row.
std::shared_ptr<Button> button_150(FakeFont& font, const char* caption) {
    auto button = std::make_shared<Button>(&font, caption);
    button->set_size(150, button->height);
    return button;
}

TEST(MessageBoxSize, GrowsToTheButtonRowAndFitsTheWrappedText) {
    FakeFont font{10, 20};
    MessageBox box(&font, "Short");
    // Before any fit the box already has its minimum width of 256, but a height of 16 that leaves
    // no room for the text.
    EXPECT_EQ(box.rect(), (Rect{0, 0, 256, 16}));
    box.add(button_150(font, "Yes"));
    box.add(button_150(font, "No"));
    box.fit_size();
    // 16 + 2 x 158 + 8; a 24-pixel margin, one line of 20, a 20-pixel gap, the 36-pixel
    // buttons and 16 below them.
    EXPECT_EQ(box.width, 340);
    EXPECT_EQ(box.height, 24 + 20 + 20 + 36 + 16);

    // Fitting again keeps the width: it never shrinks.
    box.fit_size();
    EXPECT_EQ(box.width, 340);
}

TEST(MessageBoxSize, WrapsLongTextToTheInnerWidthAndKeepsAMinimumRowHeight) {
    FakeFont font{10, 20};
    // 256 wide, wrapped to 208: 20 glyphs a line.
    MessageBox box(&font, "aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd");
    box.fit_size();
    EXPECT_EQ(box.width, 256);
    // The 60 is the 24-pixel margin, the 20-pixel gap and the 16 below the row. Without buttons
    // the row still counts as 8 pixels, so two lines give 108.
    EXPECT_EQ(box.height, 2 * 20 + 60 + 8);
}

TEST(MessageBoxSize, WidensForItsLongestParagraphUpToTheWidestAllowed) {
    FakeFont font{10, 20};
    struct Case {
        std::string text;
        int widest;
        int width;
    };
    const Case cases[] = {
        {"Short", 500, 256},
        // The longest paragraph, 30 glyphs, on one line between the margins.
        {"Error:\n\n" + std::string(30, 'a') + "\n\nAgain.", 500, 300 + 48},
        {std::string(80, 'a'), 500, 500},
        {std::string(80, 'a'), 100, 256},
    };
    // The limit caps the width the text asks for, but never pushes it below 256: 80 glyphs ask for
    // 800 + 48 and get 500, and a limit of 100 still gives 256.
    for (const Case& c : cases) {
        MessageBox box(&font, c.text);
        box.fit_size(c.widest);
        EXPECT_EQ(box.width, c.width) << c.text;
    }
}

TEST(MessageBoxLayout, CentresTheButtonRowSixteenPixelsAboveTheBottom) {
    FakeFont font{10, 20};
    MessageBox box(&font, "Question?");
    // The test keeps its own pointers to the buttons so that it can read their rectangles after
    // layout() has placed them.
    auto yes = button_150(font, "Yes");
    auto no = button_150(font, "No");
    auto cancel = button_150(font, "Cancel");
    box.add(yes);
    box.add(no);
    box.add(cancel);
    box.fit_size();
    box.set_position(100, 200);
    box.layout();
    ASSERT_EQ(box.width, 16 + 3 * 158 + 8);
    // total = 8 + 3 x 158 = 482: first at 100 + 249 - 241 + 8.
    EXPECT_EQ(yes->rect(), (Rect{116, 200 + box.height - 16 - 36, 150, 36}));
    EXPECT_EQ(no->rect().x, 274);
    EXPECT_EQ(cancel->rect().x, 432);
    // The right margin equals the left one: 432 + 150 + 16 = 598, which is 100 + 498.
    EXPECT_EQ(cancel->rect().x + 150 + 16, box.x + box.width);
}

TEST(MessageBoxDraw, FramesTheBoxAndCentresTheTextInBlack) {
    FakeFont font{10, 20};
    MessageBox box(&font, "Okay then");
    auto okay = button_150(font, "Okay");
    box.add(okay);
    box.fit_size();
    box.set_position(10, 20);
    box.layout();

    RecordingRenderer renderer;
    box.draw(renderer, {0, 0, 200, 600});
    // The box spans x from 10 to 266, but the clip ends at 200, so fill and frame are cut to 190
    // wide.
    const Rect area{10, 20, 190, box.height};
    ASSERT_GE(renderer.calls.size(), 4u);
    EXPECT_EQ(renderer.calls[0].kind, DrawCall::SET_COLOR);
    EXPECT_EQ(renderer.calls[1].kind, DrawCall::FILL_RECT);
    EXPECT_EQ(renderer.calls[1].rect, area);
    EXPECT_EQ(renderer.calls[1].color, (Color{192, 192, 192}));
    EXPECT_EQ(renderer.calls[3].kind, DrawCall::RECT);
    EXPECT_EQ(renderer.calls[3].rect, area);
    EXPECT_EQ(renderer.calls[3].color, (Color{0, 0, 0}));

    // 256 wide: "Okay then" (90) centred in 208 from x = 34.
    const DrawCall* text = renderer.find_text("Okay then ");
    ASSERT_NE(text, nullptr);
    // Centring ignores the space that wrapping leaves at the end of the line, and uses the full
    // inner width rather than the visible part: x is 93.
    EXPECT_EQ(text->from, (Point{34 + 104 - 45, 44}));
    EXPECT_EQ(text->color, (Color{0, 0, 0}));
    EXPECT_NE(renderer.find_text("Okay"), nullptr) << "the button is drawn too";
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fake_font.hpp"
#include "support/recording_renderer.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Glyphs are 10 pixels wide and lines 20 high throughout.
struct MeasureCase {
    std::string text;
    int wrap_width;
    int width;
    int height;
};

TEST(WrappedTextSize, BreaksAtSpacesAndNewlines) {
    const MeasureCase cases[] = {
        {"ab cd", 50, 50, 20},                          // both words fit, joined by one space
        {"ab cd", 40, 20, 40},                          // one word a line
        {"ab  cd", 50, 50, 20},                         // runs of spaces collapse
        {"ab  cd", 40, 20, 40},       {"", 100, 0, 20}, // one empty line
        {"a\n\nb", 100, 10, 60},                        // the empty paragraph counts a line
        {"abcdef", 30, 30, 40},       // a word wider than a line breaks: "abc", "def"
        {"ab cdefgh ij", 40, 40, 80}, // "ab", "cdef", "gh", "ij"
    };
    for (const MeasureCase& c : cases) {
        FakeFont font{10, 20};
        int width = -1;
        int height = -1;
        font.wrapped_text_size(c.text, c.wrap_width, &width, &height);
        EXPECT_EQ(width, c.width) << '"' << c.text << "\" in " << c.wrap_width;
        EXPECT_EQ(height, c.height) << '"' << c.text << "\" in " << c.wrap_width;
    }
}

TEST(WrappedTextSize, AcceptsNullOutputs) {
    FakeFont font{10, 20};
    int height = 0;
    font.wrapped_text_size("ab cd", 40, nullptr, &height);
    EXPECT_EQ(height, 40);
    font.wrapped_text_size("ab cd", 40, nullptr, nullptr);
}

struct DrawnLine {
    std::string text;
    Point position;
};

std::vector<DrawnLine> drawn_lines(const RecordingRenderer& renderer) {
    std::vector<DrawnLine> lines;
    for (const DrawCall& call : renderer.of_kind(DrawCall::TEXT)) {
        lines.push_back({call.text, call.from});
    }
    return lines;
}

TEST(DrawWrappedText, DrawsLinesBelowEachOtherWithATrailingSpaceOnParagraphEnds) {
    FakeFont font{10, 20};
    RecordingRenderer renderer;
    const Rect area = renderer.draw_wrapped_text({5, 7}, font, "ab cd\n\nef", 40, false);

    const auto lines = drawn_lines(renderer);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "ab");
    EXPECT_EQ(lines[0].position, (Point{5, 7}));
    EXPECT_EQ(lines[1].text, "cd ");
    EXPECT_EQ(lines[1].position, (Point{5, 27}));
    EXPECT_EQ(lines[2].text, " ");
    EXPECT_EQ(lines[2].position, (Point{5, 47}));
    EXPECT_EQ(lines[3].text, "ef ");
    EXPECT_EQ(lines[3].position, (Point{5, 67}));
    // The trailing spaces count in the width.
    EXPECT_EQ(area, (Rect{5, 7, 30, 80}));
}

TEST(DrawWrappedText, AWordWiderThanALineBreaksBetweenCharacters) {
    FakeFont font{10, 20};
    RecordingRenderer renderer;
    // The fake font measures bytes, and the two bytes of the one character stay together:
    // "/\xC3" alone would fit the line too.
    const Rect area = renderer.draw_wrapped_text({0, 0}, font, "x /a\xC3\xA9/b", 30, false);
    const auto lines = drawn_lines(renderer);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "x");
    EXPECT_EQ(lines[1].text, "/a");
    EXPECT_EQ(lines[2].text, "\xC3\xA9/");
    EXPECT_EQ(lines[3].text, "b ");
    EXPECT_EQ(lines[3].position, (Point{0, 60}));
    EXPECT_EQ(area, (Rect{0, 0, 30, 80}));
}

TEST(DrawWrappedText, CentresEachLineByItsWidthWithoutTheTrailingSpace) {
    FakeFont font{10, 20};
    RecordingRenderer renderer;
    renderer.draw_wrapped_text({10, 0}, font, "abcd efg", 100, true);
    const auto lines = drawn_lines(renderer);
    ASSERT_EQ(lines.size(), 1u);
    // "abcd efg" is 80 wide: 10 + 50 - 40.
    EXPECT_EQ(lines[0].position.x, 20);

    renderer.reset();
    renderer.draw_wrapped_text({10, 0}, font, "abcd", 100, true);
    EXPECT_EQ(drawn_lines(renderer)[0].position.x, 40);

    renderer.reset();
    renderer.draw_wrapped_text({10, 0}, font, "abcde fghijklmn", 100, true);
    const auto broken = drawn_lines(renderer);
    ASSERT_EQ(broken.size(), 2u);
    EXPECT_EQ(broken[0].position, (Point{35, 0}));  // 50 wide
    EXPECT_EQ(broken[1].position, (Point{15, 20})); // 90 wide
}

TEST(DrawWrappedText, DrawsInTheCurrentColour) {
    FakeFont font{10, 20};
    RecordingRenderer renderer;
    renderer.set_draw_color({1, 2, 3});
    renderer.draw_wrapped_text({0, 0}, font, "ab cd", 40, false);
    for (const DrawCall& call : renderer.of_kind(DrawCall::TEXT)) {
        EXPECT_EQ(call.color, (Color{1, 2, 3}));
    }
}

} // namespace

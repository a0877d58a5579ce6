// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing operations the base classes build from primitives, and rectangle overlap.
#include "platform/geometry.hpp"
#include "support/recording_renderer.hpp"

#include <gtest/gtest.h>

namespace {

// The filled rectangles in the order they were drawn, so comparing the whole list also catches
// extra or missing calls.
std::vector<Rect> filled(const RecordingRenderer& renderer) {
    std::vector<Rect> rects;
    for (const DrawCall& call : renderer.of_kind(DrawCall::FILL_RECT)) {
        rects.push_back(call.rect);
    }
    return rects;
}

TEST(ThickLine, CoversItsEndPointAndIsCentredAcross) {
    struct Case {
        Point start;
        int length;
        int thickness;
        bool vertical;
        Rect expected;
    };
    // The end point adds one pixel to the length, and half the thickness, rounded down, is taken
    // off across. Length 5 and thickness 3 from (10, 10) give 6 by 3 pixels at y = 10 - 1 = 9;
    // length 0 still gives one pixel.
    const Case cases[] = {
        {{10, 10}, 5, 3, false, {10, 9, 6, 3}},
        {{10, 10}, 5, 3, true, {9, 10, 3, 6}},
        {{0, 0}, 0, 1, false, {0, 0, 1, 1}},
        {{4, 4}, 2, 4, true, {2, 4, 4, 3}},
    };
    for (const Case& c : cases) {
        RecordingRenderer renderer;
        renderer.draw_thick_line(c.start, c.length, c.thickness, c.vertical);
        EXPECT_EQ(filled(renderer), std::vector<Rect>{c.expected})
            << c.start.x << "," << c.start.y << " length " << c.length;
    }
}

TEST(ThickRect, DrawsTopLeftBottomRightInThatOrder) {
    RecordingRenderer renderer;
    renderer.draw_thick_rect({0, 0, 10, 10}, 2);
    // Each edge is a thick line of length 10, so 11 pixels long. The bottom one is centred on y =
    // 0 + 10 and starts at 10 - 1 = 9. The edges overlap at the corners.
    const std::vector<Rect> expected = {
        {0, -1, 11, 2}, {-1, 0, 2, 11}, {0, 9, 11, 2}, {9, 0, 2, 11}};
    EXPECT_EQ(filled(renderer), expected);
}

TEST(DottedRect, DrawsTheFourEdgesWithDottedLines) {
    RecordingRenderer renderer;
    renderer.draw_dotted_rect({5, 6, 20, 30});
    const auto lines = renderer.of_kind(DrawCall::DOTTED_LINE);
    ASSERT_EQ(lines.size(), 4u);
    // The far edges start at y + height = 6 + 30 = 36 and x + width = 5 + 20 = 25.
    const Point starts[] = {{5, 6}, {5, 6}, {5, 36}, {25, 6}};
    const int lengths[] = {20, 30, 20, 30};
    const bool vertical[] = {false, true, false, true};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[i].from, starts[i]) << i;
        EXPECT_EQ(lines[i].length, lengths[i]) << i;
        EXPECT_EQ(lines[i].vertical, vertical[i]) << i;
    }
}

TEST(Intersect, ClearsBothSidesOnlyWhenOneIsNegative) {
    struct Case {
        Rect a;
        Rect b;
        Rect expected;
    };
    // The result starts at the larger left and top. In the first case the width is 10 - 20 = -10,
    // so both sides become 0; a touching edge gives exactly 0 and leaves the height alone.
    const Case cases[] = {
        {{0, 0, 10, 10}, {20, 5, 10, 10}, {20, 5, 0, 0}}, // apart
        {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}},   // overlapping corner
        {{0, 0, 10, 10}, {10, 2, 5, 5}, {10, 2, 0, 5}},   // touching edge keeps the height
        {{0, 0, 10, 10}, {2, 2, 3, 3}, {2, 2, 3, 3}},     // contained
        {{0, 0, 10, 10}, {0, 20, 10, 10}, {0, 20, 0, 0}}, // apart vertically
        // Far edges beyond the int range, as a crafted window position gave.
        {{2147483000, 0, 1000, 10}, {0, 0, 1920, 1080}, {2147483000, 0, 0, 0}},
        {{2147483000, 0, 1000, 10}, {2147482000, 0, 2000, 10}, {2147483000, 0, 1000, 10}},
    };
    for (const Case& c : cases) {
        // Both orders are checked, as the overlap must not depend on which rectangle comes first.
        EXPECT_EQ(intersect(c.a, c.b), c.expected);
        EXPECT_EQ(intersect(c.b, c.a), c.expected);
    }
}

} // namespace

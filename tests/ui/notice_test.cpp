// SPDX-License-Identifier: GPL-3.0-or-later
// Where a notice is drawn: centred near the bottom, or moved aside from what it must not
// cover, such as the line a hint's caption is about.
#include "support/fake_font.hpp"
#include "support/recording_renderer.hpp"
#include "ui/notice.hpp"

#include <gtest/gtest.h>

namespace {

// The box of the notice as drawn: its filled rectangle.
Rect drawn_box(Notice& notice, Rect area, Rect keep_clear) {
    RecordingRenderer renderer;
    notice.draw(renderer, area, keep_clear);
    for (const DrawCall& call : renderer.calls) {
        if (call.kind == DrawCall::FILL_RECT) {
            return call.rect;
        }
    }
    return {};
}

TEST(Notice, ACaptionMovesAsideFromWhatItMustNotCover) {
    FakeFont font(10, 20);
    Notice notice(&font);
    notice.show_until_hidden("0123456789"); // 100 x 20 and 8 of padding: a 116 x 36 box
    const Rect area{0, 0, 800, 600};
    const Rect centred{342, 532, 116, 36};
    struct Case {
        const char* what;
        Rect keep_clear;
        Rect expected;
    };
    const Case cases[] = {
        {"nothing to keep clear", {}, centred},
        {"a column elsewhere", {100, 0, 20, 600}, centred},
        {"a column under the box: to its right", {390, 0, 20, 600}, {418, 532, 116, 36}},
        {"a column with no room on its right: to its left",
         {390, 0, 300, 600},
         {266, 532, 116, 36}},
        {"a row under the box: above it", {0, 540, 800, 20}, {342, 496, 116, 36}},
        {"a row too high for the box above it: below it", {0, 20, 800, 530}, {342, 558, 116, 36}},
        {"no room either way: it stays", {0, 0, 800, 580}, centred},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(drawn_box(notice, area, c.keep_clear), c.expected) << c.what;
    }
    notice.hide();
    EXPECT_FALSE(notice.is_shown());
    EXPECT_EQ(notice.next_tick_ms(), no_tick_due) << "a caption never goes by itself";
}

} // namespace

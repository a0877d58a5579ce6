// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/recording_renderer.hpp"
#include "support/scripted_input.hpp"
#include "ui/scrollbar.hpp"
#include "ui/scrolling_panel.hpp"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Content that remembers the clip of its last update and can move itself, as a dragged
// picture would.
class Content : public UIPanel {
public:
    using UIPanel::draw;
    using UIPanel::update;

    Content(int w, int h) { set_size(w, h); }
    void update(uint32_t, InputHandler&, Rect clip) override {
        last_clip = clip;
        // Runs inside the panel's own update, so the panel has to correct the position after its
        // content was updated. The move repeats in each frame until self_move is changed.
        move_by(self_move.x, self_move.y);
    }
    // Draws an outline and no fill, so the FILL_RECT calls counted in the tests come from the
    // panel and its bars alone.
    void draw(Renderer& renderer, Rect) override { renderer.draw_rect(rect()); }

    Rect last_clip;
    Point self_move;
};

struct ScrollingTest : ::testing::Test {
    void make(int content_width, int content_height, int panel_width = 400,
              int panel_height = 500) {
        content = std::make_shared<Content>(content_width, content_height);
        panel.set_size(panel_width, panel_height);
        panel.set_content(content);
    }
    void frame(uint32_t elapsed_ms = 16) {
        input.next_frame(elapsed_ms);
        panel.update(elapsed_ms, input);
    }
    // A press without a release leaves the button held, so a drag is spread over several calls:
    // press in the first, move in the next ones, release in the last.
    void drag_frame(int x, int y, bool press, bool release) {
        input.next_frame();
        input.move_mouse(x, y);
        if (press) {
            input.press_mouse(MOUSE_LEFT);
        }
        if (release) {
            input.release_mouse_button(MOUSE_LEFT);
        }
        panel.update(16, input);
    }

    ScriptedInput input;
    ScrollingPanel panel;
    std::shared_ptr<Content> content;
};

TEST_F(ScrollingTest, TallContentGetsOnlyTheVerticalBarWithTheThumbAtTheTop) {
    make(300, 1000);
    EXPECT_TRUE(panel.vertical_bar_shown());
    EXPECT_FALSE(panel.horizontal_bar_shown());
    EXPECT_EQ(panel.vertical_scrollbar().rect(), (Rect{384, 0, 16, 500}));
    // x = 50 is (400 - 300) / 2: narrow content is centred over the whole panel width, not over
    // the 384 pixels left of the bar.
    EXPECT_EQ(content->rect(), (Rect{50, 0, 300, 1000}));
    // The clip is recorded in the content's update, so a frame must run before it can be checked.
    frame();
    // The thumb takes the visible share of the track: 500 * 500 / 1000 = 250.
    EXPECT_EQ(panel.vertical_scrollbar().thumb_rect(), (Rect{384, 0, 16, 250}));
    EXPECT_EQ(content->last_clip, (Rect{0, 0, 384, 500})) << "the bar is cut from the view";
}

TEST_F(ScrollingTest, DraggingTheThumbToTheBottomShowsTheContentsEnd) {
    make(300, 1000);
    frame();
    // Grabs the thumb, which covers 0 to 250, at 100 pixels from its top.
    drag_frame(390, 100, true, false);
    EXPECT_TRUE(panel.vertical_scrollbar().is_dragging());
    EXPECT_TRUE(input.captured);
    // The pointer is far below the panel, but the thumb stops at 500 - 250 = 250, which puts the
    // content's end on the panel's lower edge.
    drag_frame(390, 900, false, false);
    EXPECT_EQ(content->rect().y + content->height, 500);
    EXPECT_EQ(panel.vertical_scrollbar().thumb_rect().y, 250);
    drag_frame(390, 900, false, true);
    EXPECT_FALSE(panel.vertical_scrollbar().is_dragging());
    EXPECT_FALSE(input.captured);
    // Letting go ends the drag without moving the content.
    EXPECT_EQ(content->rect().y, -500);
}

TEST_F(ScrollingTest, APressOnTheTrackCentresTheThumbOnThePointerAndStartsADrag) {
    make(300, 1000);
    frame();
    drag_frame(390, 300, true, false);
    // The press lies below the thumb, so its middle jumps there: 300 - 250 / 2 = 175. Each track
    // pixel stands for 1000 / 500 = 2 content pixels, hence -350 on the next line.
    EXPECT_EQ(panel.vertical_scrollbar().thumb_rect().y, 175);
    EXPECT_EQ(content->rect().y, -350);
    EXPECT_TRUE(panel.vertical_scrollbar().is_dragging());
    // 20 pixels further down moves the thumb to 195 and the content to -390.
    drag_frame(390, 320, false, false);
    EXPECT_EQ(content->rect().y, -390) << "the grab point stays under the pointer";
}

TEST_F(ScrollingTest, WheelScrollingRunsAt750PixelsASecondAndStopsAtTheEnd) {
    make(300, 1000);
    panel.pending_scroll = -250;
    frame();
    // 750 pixels a second for 16 ms are 12 pixels.
    EXPECT_EQ(content->rect().y, -12);
    // Thirty more frames could cover 360 pixels, but only 238 are left; the last step must be cut
    // short to land on -250 exactly.
    for (int i = 0; i < 30; ++i) {
        frame();
    }
    EXPECT_EQ(content->rect().y, -250);
    EXPECT_EQ(panel.pending_scroll, 0);

    // Would lead from -250 to -650, beyond the end at 500 - 1000 = -500.
    panel.pending_scroll = -400;
    for (int i = 0; i < 40; ++i) {
        frame();
    }
    EXPECT_EQ(content->rect().y, -500) << "clamped at the bottom";
    EXPECT_EQ(panel.next_tick_ms(), no_tick_due);
    // While scrolling is pending the panel asks for every frame; the way back of 2000 pixels takes
    // 167 frames of 12, so 200 are enough.
    panel.pending_scroll = 2000;
    EXPECT_EQ(panel.next_tick_ms(), tick_every_frame);
    for (int i = 0; i < 200; ++i) {
        frame();
    }
    EXPECT_EQ(content->rect().y, 0) << "clamped at the top";
    EXPECT_EQ(panel.next_tick_ms(), no_tick_due);
}

TEST_F(ScrollingTest, SmallContentStaysCentredAndInside) {
    make(100, 50);
    EXPECT_FALSE(panel.vertical_bar_shown());
    EXPECT_FALSE(panel.horizontal_bar_shown());
    EXPECT_EQ(content->rect(), (Rect{150, 225, 100, 50}));
    content->self_move = {-1000, 1000};
    frame();
    // Small content may leave the centre but not the panel: the lowest place is 500 - 50 = 450,
    // and in the other direction the rightmost is 400 - 100 = 300.
    EXPECT_EQ(content->rect(), (Rect{0, 450, 100, 50}));
    content->self_move = {1000, -1000};
    frame();
    EXPECT_EQ(content->rect(), (Rect{300, 0, 100, 50}));
}

TEST_F(ScrollingTest, LargeContentCannotBeDraggedInsideTheViewport) {
    make(1000, 1000);
    content->self_move = {100, 100};
    frame();
    // Moving right or down from 0 would open a gap before the content's start, so it is put back.
    EXPECT_EQ(content->rect().x, 0);
    EXPECT_EQ(content->rect().y, 0);
    content->self_move = {-5000, -5000};
    frame();
    // The limits are 400 - 1000 and 500 - 1000, taken from the whole panel and not from the 384 x
    // 484 pixels between the bars.
    EXPECT_EQ(content->rect().x, -600);
    EXPECT_EQ(content->rect().y, -500);
}

TEST_F(ScrollingTest, BothBarsShareTheCornerAndFollowAContentResize) {
    make(1000, 1000);
    // Each bar gives up 16 pixels at its end to the other: 400 - 16 = 384 and 500 - 16 = 484.
    EXPECT_EQ(panel.horizontal_scrollbar().rect(), (Rect{0, 484, 384, 16}));
    EXPECT_EQ(panel.vertical_scrollbar().rect(), (Rect{384, 0, 16, 484}));
    frame();
    RecordingRenderer renderer;
    panel.draw(renderer);
    const auto fills = renderer.of_kind(DrawCall::FILL_RECT);
    ASSERT_FALSE(fills.empty());
    // The square where the bars meet belongs to neither of them; the panel fills it last, in the
    // grey of the tracks.
    EXPECT_EQ(fills.back().rect, (Rect{384, 484, 16, 16}));
    EXPECT_EQ(fills.back().color, (Color{196, 196, 196}));

    // Only the content is told of its new size; the panel has to notice it in the next frame, drop
    // the horizontal bar and give the vertical one its full 500 pixels back.
    content->set_size(100, 1000);
    frame();
    EXPECT_FALSE(panel.horizontal_bar_shown());
    EXPECT_EQ(content->rect().x, 150);
    EXPECT_EQ(panel.vertical_scrollbar().rect(), (Rect{384, 0, 16, 500}));
}

TEST_F(ScrollingTest, ThumbsSmallerThanNinePixelsAreNotDrawn) {
    // The thumb would be 500 * 500 / 100000 = 2.5 pixels long, so the track is the only fill left.
    make(300, 100000);
    frame();
    RecordingRenderer renderer;
    panel.draw(renderer);
    const auto fills = renderer.of_kind(DrawCall::FILL_RECT);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rect, (Rect{384, 0, 16, 500}));
}

TEST(ScrollbarDraw, ColoursTheInsetThumbByItsState) {
    auto content = std::make_shared<Content>(100, 400);
    Scrollbar bar(content, true);
    bar.set_position(0, 0);
    bar.set_size(16, 200);
    ScriptedInput input;

    // Draws into a fresh renderer, checks the track as the first fill and returns the second one,
    // the thumb.
    auto thumb_fill = [&] {
        RecordingRenderer renderer;
        bar.draw(renderer, {0, 0, 800, 600});
        const auto fills = renderer.of_kind(DrawCall::FILL_RECT);
        EXPECT_EQ(fills.size(), 2u);
        EXPECT_EQ(fills[0].color, (Color{196, 196, 196}));
        return fills.back();
    };

    input.move_mouse(300, 300);
    bar.update(16, input);
    DrawCall thumb = thumb_fill();
    // The thumb is 200 * 200 / 400 = 100 long and drawn 4 pixels in on every side: 16 - 8 wide,
    // 100 - 8 high.
    EXPECT_EQ(thumb.rect, (Rect{4, 4, 8, 92}));
    EXPECT_EQ(thumb.color, (Color{128, 128, 128}));

    input.next_frame();
    input.move_mouse(8, 50);
    bar.update(16, input, {0, 0, 800, 600});
    EXPECT_EQ(thumb_fill().color, (Color{88, 88, 88}));

    input.next_frame();
    // The pointer still rests on the thumb from the frame before, so this press begins a drag and
    // brings the third colour.
    input.press_mouse(MOUSE_LEFT);
    bar.update(16, input, {0, 0, 800, 600});
    EXPECT_EQ(thumb_fill().color, (Color{42, 118, 198}));
}

TEST(ScrollbarSize, PullsTheContentBackWhenItWouldShowSpaceBelowItsEnd) {
    auto content = std::make_shared<Content>(100, 400);
    content->set_position(0, -300);
    Scrollbar bar(content, true);
    bar.set_size(16, 200);
    // The content ended at -300 + 400 = 100 in a bar of 200; it is moved to 200 - 400 = -200,
    // where its end meets the bar's.
    EXPECT_EQ(content->rect().y, -200);

    auto wide = std::make_shared<Content>(400, 100);
    wide->set_position(-50, 0);
    Scrollbar horizontal(wide, false);
    horizontal.set_size(300, 16);
    EXPECT_EQ(wide->rect().x, -50) << "still covers the bar";
    // The content ends at -50 + 400 = 350, enough for 300 pixels but not for 380, so it moves to
    // 380 - 400 = -20.
    horizontal.set_size(380, 16);
    EXPECT_EQ(wide->rect().x, -20);
}

TEST(ScrollbarUpdate, WithoutATargetDoesNothing) {
    Scrollbar bar;
    bar.set_size(16, 100);
    ScriptedInput input;
    input.move_mouse(5, 5);
    input.press_mouse(MOUSE_LEFT);
    bar.update(16, input);
    EXPECT_FALSE(bar.is_dragging());
    EXPECT_FALSE(input.captured);
    RecordingRenderer renderer;
    bar.draw(renderer);
    // The track is drawn even without a target, but no thumb.
    EXPECT_EQ(renderer.of_kind(DrawCall::FILL_RECT).size(), 1u);
}

} // namespace

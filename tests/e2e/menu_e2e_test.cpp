// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu as a player meets it: the slide-in, the six buttons, the About page and
// the ways out.
#include "harness.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace {

const Color menu_background{123, 175, 212};
const Color button_face{225, 235, 238};
const Color black{0, 0, 0};

// The whole last frame, read once, for scanning.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<Color> pixels;

    Color at(int x, int y) const { return pixels[y * width + x]; }
};

Frame grab(Harness& harness) {
    Frame frame;
    SDL_GetRendererOutputSize(harness.renderer(), &frame.width, &frame.height);
    std::vector<uint8_t> bytes(static_cast<size_t>(frame.width) * frame.height * 4);
    SDL_RenderReadPixels(harness.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, bytes.data(),
                         frame.width * 4);
    for (size_t i = 0; i < bytes.size(); i += 4) {
        frame.pixels.emplace_back(bytes[i], bytes[i + 1], bytes[i + 2]);
    }
    return frame;
}

// The lowest row holding anything but the menu background.
int lowest_content_row(const Frame& frame) {
    for (int y = frame.height - 1; y >= 0; --y) {
        for (int x = 0; x < frame.width; ++x) {
            if (!(frame.at(x, y) == menu_background)) {
                return y;
            }
        }
    }
    return -1;
}

// Runs of rows where column x shows the button face: one per visible button. The dots of
// the focus mark cut a focused button's face for a pixel, so short gaps are bridged.
struct Run {
    int top;
    int bottom;
};
std::vector<Run> button_runs(const Frame& frame, int x) {
    constexpr int largest_gap = 3;
    std::vector<Run> runs;
    for (int y = 0; y < frame.height; ++y) {
        if (!(frame.at(x, y) == button_face)) {
            continue;
        }
        if (!runs.empty() && y - runs.back().bottom <= largest_gap + 1) {
            runs.back().bottom = y;
        } else {
            runs.push_back({y, y});
        }
    }
    return runs;
}

// The menu's buttons are as wide as "New puzzle..." needs, 156, and centred in the 800-pixel
// window: 322 to 478. The column looked at passes left of every caption.
constexpr int button_column = 326;
constexpr int button_left_edge = 322;
constexpr std::size_t button_count = 7;
// The About page's one button keeps the usual width: 325 to 475.
constexpr int about_left_edge = 325;

TEST(MenuEndToEnd, SlidesInFromAboveAndSettlesWithItsButtons) {
    Harness harness;
    ASSERT_TRUE(harness.step());
    harness.keep_screenshot("menu_first_frame");
    const Frame first = grab(harness);
    EXPECT_EQ(first.at(5, 5), menu_background);
    EXPECT_EQ(first.at(795, 595), menu_background);

    ASSERT_TRUE(harness.step(40));
    harness.keep_screenshot("menu_settled");
    const Frame settled = grab(harness);
    EXPECT_EQ(settled.at(5, 5), menu_background);
    const auto runs = button_runs(settled, button_column);
    ASSERT_EQ(runs.size(), button_count);
    // The focused first button's border covers part of its face; compare the others.
    for (size_t i = 2; i < runs.size(); ++i) {
        // Seven buttons fit 600 pixels with the gaps shrunk from 16.
        EXPECT_EQ(runs[i].top - runs[i - 1].bottom - 1, 12) << "12 pixels between buttons";
        // A caption with other letters may measure a pixel taller.
        EXPECT_NEAR(runs[i].bottom - runs[i].top, runs[1].bottom - runs[1].top, 2);
    }

    // The first frame showed the same content higher up, sliding towards its place.
    const int settled_bottom = lowest_content_row(settled);
    const int first_bottom = lowest_content_row(first);
    EXPECT_LT(first_bottom, settled_bottom - 100);
    EXPECT_TRUE(button_runs(first, button_column).size() < button_count ||
                button_runs(first, button_column)[0].top < runs[0].top);

    // Play, the first button, has the focus: black border; the others have none.
    const int play_middle = (runs[0].top + runs[0].bottom) / 2;
    const int next_middle = (runs[1].top + runs[1].bottom) / 2;
    EXPECT_EQ(settled.at(button_left_edge, play_middle), black);
    EXPECT_EQ(settled.at(button_left_edge, next_middle), button_face);
}

TEST(MenuEndToEnd, AboutPageOpensWithDownAndReturnAndEscapeComesBack) {
    Harness harness;
    ASSERT_TRUE(harness.step(40));
    for (int down = 0; down < 4; ++down) { // Play, New puzzle..., Daily puzzle, Create, About
        harness.tap(SDL_SCANCODE_DOWN);
    }
    harness.tap(SDL_SCANCODE_RETURN);
    harness.step();
    harness.keep_screenshot("menu_about");
    const Frame about = grab(harness);
    const auto about_runs = button_runs(about, button_column);
    ASSERT_EQ(about_runs.size(), 1u) << "only Back";
    // Back is focused; the page has more text than the main page above its button.
    EXPECT_EQ(about.at(about_left_edge, (about_runs[0].top + about_runs[0].bottom) / 2), black);

    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.step();
    harness.keep_screenshot("menu_back");
    const Frame back = grab(harness);
    const auto runs = button_runs(back, button_column);
    ASSERT_EQ(runs.size(), button_count);
    EXPECT_EQ(back.at(button_left_edge, (runs[0].top + runs[0].bottom) / 2), black)
        << "Play is focused again";
    EXPECT_EQ(back.at(button_left_edge, (runs[2].top + runs[2].bottom) / 2), button_face);
    EXPECT_EQ(harness.game().view_manager().views().size(), 1u);
}

TEST(MenuEndToEnd, EscapeOnTheMainPageEndsTheProgram) {
    Harness harness;
    ASSERT_TRUE(harness.step(3));
    harness.push_key(SDL_SCANCODE_ESCAPE, true);
    EXPECT_TRUE(harness.step()) << "the request is carried out in the next frame";
    harness.push_key(SDL_SCANCODE_ESCAPE, false);
    EXPECT_FALSE(harness.step());
    EXPECT_TRUE(harness.game().view_manager().views().empty());
}

TEST(MenuEndToEnd, QuitButtonAndWindowCloseEndTheProgram) {
    {
        Harness harness;
        ASSERT_TRUE(harness.step(40));
        const auto runs = button_runs(grab(harness), button_column);
        ASSERT_EQ(runs.size(), button_count);
        // The press in a frame of its own; the release lands in the frame checked here.
        const int quit_middle = (runs.back().top + runs.back().bottom) / 2;
        harness.push_motion(400, quit_middle);
        harness.push_mouse_button(400, quit_middle, true);
        harness.step();
        harness.push_mouse_button(400, quit_middle, false);
        EXPECT_TRUE(harness.step()) << "the release requests QUIT";
        EXPECT_FALSE(harness.step()) << "performed at the start of the next frame";
        EXPECT_TRUE(harness.game().view_manager().views().empty());
    }
    {
        Harness harness;
        ASSERT_TRUE(harness.step(2));
        harness.push_quit();
        // run() returns normally, which is how main ends with status 0.
        harness.game().run();
        EXPECT_TRUE(harness.game().view_manager().views().empty());
    }
}

TEST(MenuEndToEnd, TheBackgroundFillsAResizedWindowAndTheMenuStaysCentred) {
    Harness harness;
    ASSERT_TRUE(harness.step(40));
    harness.push_resize(1000, 700);
    ASSERT_TRUE(harness.step());
    const Frame frame = grab(harness);
    ASSERT_EQ(frame.width, 1000);
    EXPECT_EQ(frame.at(995, 695), menu_background);
    EXPECT_EQ(button_runs(frame, button_column + 100).size(), button_count);
}

TEST(MenuEndToEnd, AMessageBoxShowsCentredOverTheMenuAndEscapeTakesItsDefault) {
    Harness harness;
    ASSERT_TRUE(harness.step(40));
    ViewManager& manager = harness.game().view_manager();
    int answers = 0;
    manager.show_dialog("Do you want to save your progress before exiting?",
                        DialogKind::YES_NO_CANCEL, nullptr, nullptr, [&] {
                            ++answers;
                            manager.set_action(ViewManager::DISMISS_DIALOG, "");
                        });
    ASSERT_TRUE(harness.step());
    harness.keep_screenshot("message_box");
    const Frame shown = grab(harness);
    const Color box_grey{192, 192, 192};
    // The box is centred, so the window's centre row crosses it symmetrically.
    int left = 0;
    while (left < 400 && !(shown.at(left, 300) == black)) {
        ++left;
    }
    int right = 799;
    while (right > 400 && !(shown.at(right, 300) == black)) {
        --right;
    }
    ASSERT_LT(left, 400);
    EXPECT_EQ(shown.at(left + 1, 300), box_grey);
    EXPECT_NEAR(left + right, 799, 1);
    EXPECT_EQ(shown.at(5, 5), menu_background) << "the menu stays visible around the box";
    EXPECT_EQ(button_runs(shown, button_column).size(), 5u) << "\"No\" and four of the menu";

    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.step();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(manager.views().size(), 1u);
    EXPECT_FALSE(grab(harness).at(left + 1, 300) == box_grey);
}

} // namespace

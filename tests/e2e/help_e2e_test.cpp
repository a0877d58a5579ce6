// SPDX-License-Identifier: GPL-3.0-or-later
// The help page: F1, the "?" of the side bar and "Help" in the playing menu open it over
// the game; Escape, F1 and "Close" leave it. Tooltips name the keys of their buttons.
#include "harness.hpp"
#include "ui/button.hpp"
#include "ui/image_button.hpp"
#include "ui/scrolling_panel.hpp"
#include "ui/side_bar.hpp"
#include "views/help_panel.hpp"
#include "views/help_view.hpp"
#include "views/menu_view.hpp"
#include "views/puzzle_view.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

bool shows(const HelpView& help, const std::string& text) {
    const std::vector<std::string> texts = help.page().texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

} // namespace

TEST(HelpEndToEnd, OpensFromTheKeyTheSideBarAndTheMenuAndLeavesTheGameAsItWas) {
    Harness harness;
    harness.click_menu("Create");
    PuzzleView* editor = harness.top<PuzzleView>();
    ASSERT_NE(editor, nullptr);
    harness.step(60);

    harness.tap(SDL_SCANCODE_F1);
    harness.step(2);
    HelpView* help = harness.top<HelpView>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(shows(*help, "Rules"));
    EXPECT_TRUE(shows(*help, "Ctrl+Z, Ctrl+Y"));
    harness.keep_screenshot("help_page");
    // It fits the default window without scrolling, with the game visible around it.
    EXPECT_FALSE(help->page_area().vertical_bar_shown());
    const Rect box = help->box();
    EXPECT_GE(box.y, 0);
    EXPECT_LE(box.y + box.height, 600);
    EXPECT_EQ(harness.pixel(box.x + 3, box.y + box.height - 3), (Color{192, 192, 192}));
    EXPECT_NE(harness.pixel(box.x - 3, box.y + 3), (Color{192, 192, 192}));

    harness.tap(SDL_SCANCODE_F1);
    harness.step(2);
    EXPECT_EQ(harness.top<PuzzleView>(), editor);

    // The "?" in the corner of the side bar, with its tooltip naming the key.
    const ImageButton& question = editor->info_panel().help();
    harness.push_motion(question.x + question.width / 2, question.y + question.height / 2);
    harness.step(2);
    harness.keep_screenshot("help_tooltip");
    EXPECT_EQ(SideBar::help_tooltip(), "Help (F1)");
    EXPECT_EQ(editor->info_panel().tooltip(5), "Undo (Ctrl+Z)");
    harness.click(question.x + question.width / 2, question.y + question.height / 2);
    harness.step(2);
    help = harness.top<HelpView>();
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(editor->is_modified());

    // A small window scrolls the page; "Close" stays in the box.
    harness.push_resize(400, 300);
    harness.step(3);
    EXPECT_TRUE(help->page_area().vertical_bar_shown());
    EXPECT_LE(help->close().y + help->close().height, help->box().y + help->box().height);
    harness.keep_screenshot("help_small_window");
    const Button& close = help->close();
    harness.click(close.x + close.width / 2, close.y + close.height / 2);
    harness.step(2);
    EXPECT_EQ(harness.top<PuzzleView>(), editor);
    harness.push_resize(800, 600);
    harness.step(3);

    // F1 in the in-game menu shows it over the menu; Escape goes back to the menu.
    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.step(60);
    ASSERT_NE(harness.top<MenuView>(), nullptr);
    harness.tap(SDL_SCANCODE_F1);
    harness.step(2);
    ASSERT_NE(harness.top<HelpView>(), nullptr);
    harness.keep_screenshot("help_over_menu");
    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.step(2);
    EXPECT_NE(harness.top<MenuView>(), nullptr);
}

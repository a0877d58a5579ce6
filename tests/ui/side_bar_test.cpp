// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/color_palette.hpp"
#include "model/puzzle.hpp"
#include "support/click.hpp"
#include "support/fake_font.hpp"
#include "support/fake_texture.hpp"
#include "support/recording_renderer.hpp"
#include "support/scripted_input.hpp"
#include "ui/side_bar.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Every font measures 10 pixels per byte and 20 per line; icon sheets give 32-pixel buttons.
struct InfoPanelTest : ::testing::Test {
    FakeFont title_font;
    FakeFont small_font;
    FakeFont medium_font;
    FakeTexture control_icons{9 * 32, 128};
    FakeTexture nav_icons{7 * 32, 128};
    FakeTexture tool_icons{5 * 32, 64};
    Puzzle puzzle;
    ScriptedInput input;

    std::unique_ptr<SideBar> make_panel(bool edit_mode, int columns = 5, int rows = 5) {
        puzzle.grid = PuzzleGrid(columns, rows);
        auto panel =
            std::make_unique<SideBar>(&title_font, &small_font, &medium_font, &control_icons,
                                      &nav_icons, &tool_icons, 256, edit_mode);
        panel->set_puzzle(&puzzle);
        return panel;
    }

    void click(SideBar& panel, Point at) { ::click(panel, input, at); }

    static bool drew(const RecordingRenderer& renderer, const std::string& text) {
        const auto texts = renderer.texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

} // namespace

TEST_F(InfoPanelTest, LongTitlesWrapInsideTheBarWhichNeverWidens) {
    // 40 glyphs of 10 pixels with spaces, and a single word wider than the bar.
    for (const std::string& title :
         {std::string("A very long title of a puzzle from a site"), std::string(60, 'W')}) {
        puzzle.properties["title"] = title;
        auto panel = make_panel(true);
        EXPECT_EQ(panel->width, 256) << title;
        RecordingRenderer renderer;
        panel->draw(renderer);
        for (const DrawCall& text : renderer.of_kind(DrawCall::TEXT)) {
            const int right = text.from.x + static_cast<int>(text.text.size()) * 10;
            EXPECT_GE(text.from.x, 0) << text.text;
            // A line ends with the paragraph's space, which draws nothing.
            EXPECT_LE(right, 256 + 10) << text.text;
            EXPECT_LE(text.from.x + static_cast<int>(text.text.find_last_not_of(' ') + 1) * 10,
                      256 - 8)
                << text.text;
        }
    }
}

TEST_F(InfoPanelTest, TheThumbnailGivesWayBeforeTheButtonsLeaveTheBar) {
    puzzle.palette = default_multicolor_palette();
    auto panel = make_panel(true);
    const int full_height = panel->height;
    // Room for everything but 100 pixels of the thumbnail: it shrinks, keeping its shape.
    panel->set_available_height(full_height - 100);
    EXPECT_EQ(panel->preview_panel().height, 96);
    EXPECT_EQ(panel->preview_panel().width, 96);
    EXPECT_LE(panel->height, full_height - 100);
    // Too little room for a useful thumbnail: it goes, and the buttons follow the palette.
    panel->set_available_height(full_height - 170);
    EXPECT_EQ(panel->preview_panel().height, 0);
    EXPECT_LE(panel->height, full_height - 170);
    RecordingRenderer renderer;
    panel->draw(renderer);
    EXPECT_EQ(panel->button(12)->y + 32 + 8, panel->height);
    // Room again: full size.
    panel->set_available_height(2000);
    EXPECT_EQ(panel->height, full_height);
}

TEST_F(InfoPanelTest, ATitleTooTallForTheBarIsSetInASmallerFont) {
    title_font = FakeFont{20, 40};
    puzzle.properties["title"] = "A title of many words that takes a good number of lines";
    auto panel = make_panel(true);
    EXPECT_EQ(panel->title_font_shown(), &title_font); // no height given: nothing to fit
    const int tall = panel->height;
    // The thumbnail gives way first; only then the title's size.
    panel->set_available_height(tall - 150);
    EXPECT_EQ(panel->title_font_shown(), &title_font);
    panel->set_available_height(tall - 196 - 60);
    EXPECT_NE(panel->title_font_shown(), &title_font);
    EXPECT_LE(panel->height, tall - 196 - 60);
    RecordingRenderer renderer;
    panel->draw(renderer);
    ASSERT_FALSE(renderer.of_kind(DrawCall::TEXT).empty());
    EXPECT_EQ(renderer.of_kind(DrawCall::TEXT).front().font, panel->title_font_shown());
}

TEST_F(InfoPanelTest, EverythingGrowsWithTheDisplayScale) {
    auto panel = make_panel(false);
    const int one = panel->height;
    auto doubled = std::make_unique<SideBar>(&title_font, &small_font, &medium_font, &control_icons,
                                             &nav_icons, &tool_icons, 512, false);
    doubled->set_scale(UiScale{2.0});
    doubled->set_puzzle(&puzzle);
    EXPECT_EQ(doubled->width, 512);
    EXPECT_EQ(doubled->button(0)->width, 64);
    EXPECT_EQ(doubled->preview_panel().width, 392);
    // The fake fonts do not grow, so only the gaps, the thumbnail and the buttons double.
    EXPECT_GT(doubled->height, one + 196 + 2 * 32);
}

TEST_F(InfoPanelTest, PlayerLayoutStacksTextPreviewAndThreeButtonRows) {
    puzzle.properties["title"] = "Cat";
    auto panel = make_panel(false);
    panel->set_position(22, 10);

    // The panel is as wide as the bar. The text block is (20 + 16) + (20 + 8) + 20 = 84
    // high; the preview follows 8 pixels further down, centred: 128 - 98 = 30.
    EXPECT_EQ(panel->width, 256);
    EXPECT_EQ(panel->preview_panel().rect(), (Rect{22 + 30, 10 + 92, 196, 196}));
    EXPECT_FALSE(panel->palette_shown());
    // Buttons from 84 + 16 + 196 = 296, four 32-pixel columns 8 apart, centred.
    EXPECT_EQ(panel->button(0)->rect(), (Rect{22 + 52, 10 + 296, 32, 32}));
    for (int slot = 8; slot < 12; ++slot) {
        EXPECT_EQ(panel->button(slot), nullptr);
    }
    // "Fit puzzle" starts the third row; "Solve and analyze", which gives the picture away,
    // ends it, away from the hint in the first row.
    EXPECT_EQ(panel->button(12)->rect(), (Rect{22 + 52, 10 + 296 + 80, 32, 32}));
    EXPECT_EQ(panel->button(7)->rect(), (Rect{22 + 52 + 120, 10 + 296 + 80, 32, 32}));
    EXPECT_EQ(panel->tooltip(7), "Solve and analyze");
    EXPECT_EQ(panel->tooltip(12), "Fit puzzle (F)");
    EXPECT_EQ(panel->height, 296 + 120);
}

TEST_F(InfoPanelTest, EditorAddsPaletteToolsAndAShiftButtonRow) {
    puzzle.palette = default_multicolor_palette();
    auto panel = make_panel(true);
    // The text block is 36 + 28 + 20 = 84 again; the palette has room for its rings.
    ASSERT_TRUE(panel->palette_shown());
    const int palette_top = 84 + 16 + 196;
    const int palette_height = panel->palette_panel().height;
    EXPECT_EQ(panel->palette_panel().rect(), (Rect{0, palette_top, 256, palette_height}));
    const int tools_top = palette_top + palette_height + 8;
    EXPECT_EQ(panel->tool_panel_shown().rect(), (Rect{128 - 88, tools_top, 176, 32}));
    const int buttons_top = tools_top + 32 + 8;
    EXPECT_EQ(panel->button(11)->rect(), (Rect{52 + 120, buttons_top + 80, 32, 32}));
    // "Fit puzzle" below the shift buttons.
    EXPECT_EQ(panel->button(12)->rect(), (Rect{52, buttons_top + 120, 32, 32}));
    EXPECT_EQ(panel->height, buttons_top + 160);
    EXPECT_EQ(panel->tooltip(3), "Clear puzzle");
    EXPECT_EQ(panel->tooltip(4), "Save puzzle (Ctrl+S)");
    EXPECT_EQ(panel->tooltip(10), "Shift puzzle up");
}

TEST_F(InfoPanelTest, PreviewKeepsThePuzzleAspect) {
    struct Case {
        int columns;
        int rows;
        int preview_height;
    };
    for (const Case& c : {Case{20, 5, 49}, Case{5, 20, 196}, Case{10, 10, 196}}) {
        auto panel = make_panel(false, c.columns, c.rows);
        EXPECT_EQ(panel->preview_panel().width, 196);
        EXPECT_EQ(panel->preview_panel().height, c.preview_height) << c.columns << "x" << c.rows;
    }
}

TEST_F(InfoPanelTest, PaletteShownInThePlayerOnlyForColourPuzzles) {
    EXPECT_FALSE(make_panel(false)->palette_shown());
    EXPECT_TRUE(make_panel(true)->palette_shown());
    puzzle.palette.set_color(Color{255, 0, 0}, "red", 'r');
    EXPECT_TRUE(make_panel(false)->palette_shown());
}

TEST_F(InfoPanelTest, TitleHiddenUntilSolvedAndReferencesDecoded) {
    struct Case {
        const char* title; // null: no title property
        const char* author;
        bool edit_mode;
        bool already_solved;
        std::string shown_title;
        std::string shown_byline;
    };
    const Case cases[] = {
        {"Cat", nullptr, false, false, "???", ""},
        {"Cat", nullptr, false, true, "Cat", ""},
        {nullptr, nullptr, false, false, "Untitled", ""},
        {"Cat", nullptr, true, false, "Cat", ""},
        {"Caf&eacute; &amp; Bar", "J&#252;rgen", true, false, "Caf\u00e9 & Bar", "by J\u00fcrgen"},
    };
    for (const Case& c : cases) {
        puzzle.properties.clear();
        if (c.title) {
            puzzle.properties["title"] = c.title;
        }
        if (c.author) {
            puzzle.properties["by"] = c.author;
        }
        auto panel = make_panel(c.edit_mode);
        panel->set_already_solved(c.already_solved);
        RecordingRenderer renderer;
        panel->draw(renderer);
        // Wrapped text ends each paragraph with an invisible space.
        EXPECT_TRUE(drew(renderer, c.shown_title + " ")) << c.shown_title;
        if (!c.shown_byline.empty()) {
            EXPECT_TRUE(drew(renderer, c.shown_byline + " ")) << c.shown_byline;
        }
        EXPECT_TRUE(drew(renderer, "5\u00d75"));
    }
}

TEST_F(InfoPanelTest, TheTimeGivenIsShownOnlyInThePlayerAndUpdatesDoNotCountIt) {
    auto player = make_panel(false);
    player->show_time(3'723'400);
    input.next_frame();
    player->update(400, input);
    // The clock is the session's; the bar only shows it.
    EXPECT_EQ(player->shown_time(), 3'723'400u);
    EXPECT_EQ(player->next_tick_ms(), 600u);
    RecordingRenderer renderer;
    player->draw(renderer);
    EXPECT_TRUE(drew(renderer, "01:02:03"));

    auto editor = make_panel(true);
    editor->show_time(400);
    editor->update(400, input);
    renderer.reset();
    editor->draw(renderer);
    EXPECT_TRUE(drew(renderer, "(Click to edit)"));
    EXPECT_FALSE(drew(renderer, "00:00"));

    // Nothing at all is drawn while the side bar opens.
    editor->set_opening(true);
    renderer.reset();
    editor->draw(renderer);
    EXPECT_TRUE(renderer.calls.empty());
}

TEST_F(InfoPanelTest, TooltipGoesAboveTheButtonNearTheBottom) {
    auto panel = make_panel(false);
    const UIPanel& corner = *panel->button(7);
    input.move_mouse(centre_of(corner).x, centre_of(corner).y);
    panel->update(16, input);

    struct Case {
        int view_height;
        int tooltip_y;
    };
    const int below = corner.y + corner.height + 2;
    for (const Case& c : {Case{below + 21, below}, Case{below + 20, corner.y - 20 - 6}}) {
        RecordingRenderer renderer;
        panel->draw_tooltip(renderer, c.view_height);
        const auto fills = renderer.of_kind(DrawCall::FILL_RECT);
        ASSERT_EQ(fills.size(), 1u);
        // "Solve and analyze" is 17 bytes: 170 + 4 by 20 + 4.
        EXPECT_EQ(fills[0].rect, (Rect{corner.x, c.tooltip_y, 174, 24})) << c.view_height;
        EXPECT_TRUE(drew(renderer, "Solve and analyze"));
    }

    input.next_frame();
    input.move_mouse(0, 0);
    panel->update(16, input);
    RecordingRenderer renderer;
    panel->draw_tooltip(renderer, 600);
    EXPECT_TRUE(renderer.calls.empty());
}

TEST_F(InfoPanelTest, TitleClickOnlyInTheEditor) {
    for (bool edit_mode : {false, true}) {
        auto panel = make_panel(edit_mode);
        int clicks = 0;
        int tool_changes = 0;
        panel->set_on_title_click([&] { clicks += 1; });
        panel->set_on_tool_change([&] { tool_changes += 1; });
        click(*panel, {panel->x + 60, panel->y + 10});
        EXPECT_EQ(clicks, edit_mode ? 1 : 0);
        // The tool row of the player is hidden; its old place under the title takes no click.
        EXPECT_EQ(tool_changes, 0);
        // Below the text block (inside the preview) is no title click.
        click(*panel, centre_of(panel->preview_panel()));
        EXPECT_EQ(clicks, edit_mode ? 1 : 0);
    }
}

TEST_F(InfoPanelTest, SwitchToEditorKeepsTheCommonButtonsAndAddsTheEditorOnes) {
    auto panel = make_panel(false);
    int menu = 0, hints = 0, clear = 0, shifted_down = 0;
    panel->set_on_menu([&] { menu += 1; });
    panel->set_on_hints([&] { hints += 1; });
    panel->set_on_clear([&] { clear += 1; });
    panel->set_on_shift_down([&] { shifted_down += 1; });
    const auto menu_button = panel->button(0);

    click(*panel, centre_of(*panel->button(3)));
    EXPECT_EQ(hints, 1);
    EXPECT_EQ(panel->tooltip(4), "Save progress (Ctrl+S)");

    panel->switch_to_editor();
    EXPECT_EQ(panel->button(0), menu_button);
    EXPECT_EQ(panel->button(3)->icon(), 4);
    EXPECT_EQ(panel->tooltip(4), "Save puzzle (Ctrl+S)");
    click(*panel, centre_of(*panel->button(0)));
    click(*panel, centre_of(*panel->button(3)));
    click(*panel, centre_of(*panel->button(11)));
    EXPECT_EQ(menu, 1);
    EXPECT_EQ(hints, 1);
    EXPECT_EQ(clear, 1);
    EXPECT_EQ(shifted_down, 1);
}

TEST_F(InfoPanelTest, ClickedButtonDoesNotTakeTheGridsFillKeys) {
    auto panel = make_panel(false);
    int undos = 0;
    panel->set_on_undo([&] { undos += 1; });
    click(*panel, centre_of(*panel->button(5)));
    ASSERT_EQ(undos, 1);
    for (Key key : {KEY_SPACE, KEY_RETURN}) {
        input.tap(key);
        panel->update(16, input);
        input.next_frame();
        input.release(key);
        panel->update(16, input);
    }
    EXPECT_EQ(undos, 1);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "paths/paths.hpp"
#include "support/fake_video_system.hpp"
#include "support/recording_renderer.hpp"
#include "support/scripted_input.hpp"
#include "ui/button.hpp"
#include "views/menu_view.hpp"
#include "views/view_manager.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <tavlo_version.hpp>
#include <vector>

namespace {

// Fake fonts: the title glyphs are 28 x 56, buttons 12 x 24 (so 40 high), small text
// 9 x 18. The logo is 128 x 128.
struct MenuViewTest : ::testing::Test {
    // The members are already constructed when this body runs, so the manager was given the
    // address of a Paths whose directories are filled in here. That works as long as they are set
    // before a test builds its first view, which loads fonts and logo from them.
    MenuViewTest() {
        paths.data_dir = "/data";
        paths.user_dir = "/user";
        video.image_sizes["/data/images/tavlo.png"] = {128, 128};
    }

    // The size matches the one the manager was constructed with. No update has run when the view
    // is returned, so it is still at the start of its slide and the caller decides when time
    // begins to pass.
    std::unique_ptr<MenuView> make(MenuView::Kind kind) {
        auto view = std::make_unique<MenuView>(&manager, kind);
        view->resize(800, 600);
        return view;
    }
    // One update without a key press. The same elapsed time goes to the input and to the view, so
    // both agree on how far the clock has moved.
    void frame(MenuView& view, uint32_t elapsed_ms = 16) {
        input.next_frame(elapsed_ms);
        view.update(elapsed_ms, input);
    }
    // A tap is a whole update of 16 ms as well: it moves the slide on and carries out a page
    // switch left waiting by an earlier key.
    void tap(MenuView& view, Key key) {
        input.tap(key);
        view.update(16, input);
    }
    // The captions of the page's buttons, which are 150 pixels wide unless a caption needs
    // more, and then all equally wide.
    std::vector<std::string> captions(const MenuView& view) {
        std::vector<std::string> result;
        // A set drops equal values, so a size of exactly 1 at the end means that all buttons share
        // one width. A page without buttons would give 0 and fail too.
        std::set<int> widths;
        bool wide_caption = false;
        for (const auto& control : view.menu().children()) {
            if (auto* button = dynamic_cast<Button*>(control.get())) {
                result.push_back(button->caption());
                widths.insert(button->width);
                // 12-pixel glyphs and 8-pixel margins: 11 characters fill a 150-pixel button.
                wide_caption = wide_caption || button->caption().size() > 11;
                // The 24-pixel glyphs plus a margin of 8 above and below: 24 + 2 x 8 = 40.
                EXPECT_EQ(button->height, 40);
            }
        }
        EXPECT_EQ(widths.size(), 1u);
        if (!wide_caption) {
            EXPECT_EQ(*widths.begin(), 150);
        }
        return result;
    }
    // Gives an empty string when no control has the focus, so a lost focus shows up as a caption
    // mismatch. The cast to a reference throws std::bad_cast if something other than a button is
    // focused.
    std::string focused_caption(const MenuView& view) {
        for (const auto& control : view.menu().children()) {
            if (control->has_focus()) {
                return dynamic_cast<Button&>(*control).caption();
            }
        }
        return "";
    }

    FakeVideoSystem video;
    RecordingRenderer renderer;
    Paths paths;
    // Members are constructed in the order of declaration and destroyed in reverse. The manager
    // takes the addresses of the three above it, so it has to stay below them.
    ViewManager manager{&video, &renderer, &paths, 800, 600};
    ScriptedInput input;
};

TEST_F(MenuViewTest, LoadsItsFontsAndLogoFromTheDataDirectory) {
    auto view = make(MenuView::MAIN);
    const std::vector<std::pair<std::string, int>> fonts = {
        {"/data/fonts/FreeSansBold.ttf", 56},
        {"/data/fonts/FreeSans.ttf", 24},
        {"/data/fonts/FreeSans.ttf", 18},
    };
    // Comparing whole vectors checks the order and the count as well: a font loaded twice or in
    // another order fails.
    EXPECT_EQ(video.loaded_fonts, fonts);
    EXPECT_EQ(video.loaded_images, std::vector<std::string>{"/data/images/tavlo.png"});
    EXPECT_FALSE(view->is_overlay());
}

TEST_F(MenuViewTest, AMissingFontEndsConstruction) {
    // This face is used for both the 24 and the 18 pixel text, while the bold title face stays
    // available, so the error must name the regular one.
    video.missing_fonts.insert("/data/fonts/FreeSans.ttf");
    try {
        // Built directly instead of through make(), as the exception has to come from the
        // constructor and not from a later resize.
        MenuView view(&manager, MenuView::MAIN);
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "SDLFont::resize: Could not open font /data/fonts/FreeSans.ttf");
    }
}

TEST_F(MenuViewTest, EveryKindHasItsButtonsAndTheirActions) {
    struct Case {
        MenuView::Kind kind;
        std::vector<std::string> captions;
        std::vector<ViewManager::Action> actions; // NONE: switches the page
    };
    const Case cases[] = {
        {MenuView::MAIN,
         {"Play", "New puzzle...", "Daily puzzle", "Create", "About", "Settings", "Quit"},
         {ViewManager::PLAY, ViewManager::NEW_PUZZLE, ViewManager::DAILY_PUZZLE,
          ViewManager::CREATE, ViewManager::NONE, ViewManager::SHOW_SETTINGS, ViewManager::QUIT}},
        {MenuView::PLAYING,
         {"Return", "Save Game", "Start Over", "Edit Puzzle", "Assists...", "Help", "Settings",
          "Quit Puzzle"},
         {ViewManager::CLOSE_VIEW, ViewManager::SAVE_GAME, ViewManager::START_OVER,
          ViewManager::EDIT_PUZZLE, ViewManager::NONE, ViewManager::SHOW_HELP,
          ViewManager::SHOW_SETTINGS, ViewManager::QUIT_PUZZLE}},
        {MenuView::ASSISTS,
         {"Conflicts: On", "Auto-cross: Off", "Check: Off", "Colour symbols: Off", "Back"},
         {ViewManager::NONE, ViewManager::NONE, ViewManager::NONE, ViewManager::NONE}},
        {MenuView::EDITING,
         {"Return", "Save", "Save As...", "Analyze...", "Import picture...", "Export picture...",
          "Quit Puzzle"},
         {ViewManager::CLOSE_VIEW, ViewManager::SAVE_PUZZLE, ViewManager::SAVE_PUZZLE_AS,
          ViewManager::ANALYZE, ViewManager::CHOOSE_PICTURE, ViewManager::CHOOSE_PICTURE_EXPORT,
          ViewManager::QUIT_PUZZLE}},
    };
    for (const Case& c : cases) {
        // The loop is bounded by the actions, not the captions: the assists page lists five
        // captions but four actions, so its Back button is checked by caption and not pressed
        // here. A fresh view for each button keeps one press from affecting the next.
        for (std::size_t i = 0; i < c.actions.size(); ++i) {
            SCOPED_TRACE(c.captions[i]);
            // The toggles change the assists held by the manager, which outlives the view. Without
            // this reset, pressing "Conflicts: On" in one round would leave another caption for
            // the next.
            manager.set_play_assists(PlayAssists{});
            auto view = make(c.kind);
            EXPECT_EQ(captions(*view), c.captions);
            frame(*view);
            EXPECT_EQ(focused_caption(*view), c.captions[0]);
            // Focus starts on the first button, so i presses of Down reach button i: five of them
            // go from "Play" to "Settings".
            for (std::size_t down = 0; down < i; ++down) {
                tap(*view, KEY_DOWN);
            }
            EXPECT_EQ(focused_caption(*view), c.captions[i]);
            // Clears what the previous round requested. Otherwise the CREATE left by "Create"
            // would still be pending when "About" is pressed, which must leave NONE.
            manager.set_action(ViewManager::NONE, "");
            tap(*view, KEY_RETURN);
            EXPECT_EQ(manager.pending_action(), c.actions[i]);
            EXPECT_EQ(manager.pending_argument(), "");
        }
    }
}

TEST_F(MenuViewTest, AssistTogglesFlipTheirChoiceAndShowIt) {
    auto view = make(MenuView::ASSISTS);
    frame(*view);
    tap(*view, KEY_DOWN);
    tap(*view, KEY_RETURN); // "Auto-cross: Off"
    // In the frame of the change, with the focus where it was: the program may sleep until
    // the next event after this frame.
    EXPECT_TRUE(manager.play_assists().auto_cross);
    EXPECT_EQ(captions(*view),
              (std::vector<std::string>{"Conflicts: On", "Auto-cross: On", "Check: Off",
                                        "Colour symbols: Off", "Back"}));
    EXPECT_EQ(focused_caption(*view), "Auto-cross: On");
    frame(*view);
    // The colour-blind aid, off at first, is kept in the settings under its own key.
    EXPECT_FALSE(manager.settings().get_bool("color_symbols", true));
    // The focus stayed on "Auto-cross", the second button, so two steps down lead past "Check" to
    // the fourth.
    tap(*view, KEY_DOWN);
    tap(*view, KEY_DOWN);
    tap(*view, KEY_RETURN);
    EXPECT_TRUE(manager.play_assists().color_symbols);
    EXPECT_TRUE(manager.settings().get_bool("color_symbols", false));
    EXPECT_EQ(focused_caption(*view), "Colour symbols: On");
    frame(*view);
    tap(*view, KEY_ESCAPE);
    frame(*view);
    EXPECT_EQ(view->page(), MenuView::PLAYING) << "Escape goes back to the in-game menu";
}

TEST_F(MenuViewTest, EveryPageShowsTheTitleAndTheLogo) {
    for (MenuView::Kind kind : {MenuView::MAIN, MenuView::PLAYING, MenuView::EDITING}) {
        auto view = make(kind);
        const auto& items = view->menu().children();
        // Stops the test before the indexing below if the title or the logo is absent.
        ASSERT_GE(items.size(), 2u);
        EXPECT_EQ(items[0]->rect().height, 56);
        EXPECT_EQ(items[1]->rect().width, 128);
        renderer.reset();
        view->draw(renderer);
        EXPECT_NE(renderer.find_text("Tavlo"), nullptr);
        // The logo is the one image on the page, so a second copy would mean it was drawn twice or
        // something else was added.
        EXPECT_EQ(renderer.of_kind(DrawCall::COPY).size(), 1u);
    }
}

TEST_F(MenuViewTest, AboutPageAndBackWithButtonsOrEscape) {
    auto view = make(MenuView::MAIN);
    frame(*view);
    for (int down = 0; down < 4; ++down) { // to About
        tap(*view, KEY_DOWN);
    }
    tap(*view, KEY_RETURN);
    EXPECT_EQ(view->page(), MenuView::MAIN) << "the switch waits for the next update";
    frame(*view);
    ASSERT_EQ(view->page(), MenuView::ABOUT);
    EXPECT_EQ(captions(*view), std::vector<std::string>{"Back"});
    EXPECT_EQ(focused_caption(*view), "Back");
    renderer.reset();
    view->draw(renderer);
    EXPECT_NE(renderer.find_text(std::string("Tavlo v") + tavlo_version), nullptr);
    EXPECT_NE(renderer.find_text("License GPLv3+: GNU GPL version 3 or later"), nullptr);
    const auto texts = renderer.texts();
    // An assertion rather than an expectation, because the next line indexes into the list. The
    // texts are compared in drawing order, with the attribution third.
    ASSERT_EQ(texts.size(), 5u) << "title, version, attribution, licence, Back";
    EXPECT_EQ(texts[2], "Copyright \u00a9 2026-2027 The Tavlo developers");

    // Starts from a known NONE, since Escape on the main page asks to quit and the same key must
    // not do so here.
    manager.set_action(ViewManager::NONE, "");
    tap(*view, KEY_ESCAPE);
    EXPECT_EQ(manager.pending_action(), ViewManager::NONE) << "Escape on About stays in the view";
    frame(*view);
    EXPECT_EQ(view->page(), MenuView::MAIN);
    // Returning gives the main page its initial focus again, on the first button and not on
    // "About", which is why the second round below needs four steps down once more.
    EXPECT_EQ(focused_caption(*view), "Play");

    for (int down = 0; down < 4; ++down) { // to About
        tap(*view, KEY_DOWN);
    }
    tap(*view, KEY_RETURN);
    frame(*view);
    ASSERT_EQ(view->page(), MenuView::ABOUT);
    // "Back" is the sole button and already has the focus, so Return works without moving first.
    tap(*view, KEY_RETURN);
    frame(*view);
    EXPECT_EQ(view->page(), MenuView::MAIN);
    EXPECT_EQ(focused_caption(*view), "Play");
}

TEST_F(MenuViewTest, EscapeQuitsTheMainMenuAndClosesTheInGameMenus) {
    const std::pair<MenuView::Kind, ViewManager::Action> cases[] = {
        {MenuView::MAIN, ViewManager::QUIT},
        {MenuView::PLAYING, ViewManager::CLOSE_VIEW},
        {MenuView::EDITING, ViewManager::CLOSE_VIEW},
    };
    for (const auto& [kind, action] : cases) {
        auto view = make(kind);
        manager.set_action(ViewManager::NONE, "");
        // No frame comes before the key, so Escape has to work in the very first update, while the
        // menu is still sliding in.
        tap(*view, KEY_ESCAPE);
        EXPECT_EQ(manager.pending_action(), action) << kind;
    }
}

TEST_F(MenuViewTest, SlidesInFromAboveAtTwoPixelsAMillisecond) {
    auto view = make(MenuView::MAIN);
    // It starts its full height above: 16 + (56 + 16) + (128 + 16) + 7 x (40 + 16), and
    // is laid out with smaller gaps in the 600 pixels of the window.
    const int menu_height = 624;
    EXPECT_EQ(view->menu().height, 594);
    // The slide covers the height with full gaps, 624, and not the 594 that the squeezed layout
    // occupies.
    EXPECT_EQ(view->offset(), -menu_height);

    frame(*view, 16);
    // 16 ms at 2 pixels each is 32 pixels, so the offset goes from -624 to -592.
    EXPECT_EQ(view->offset(), -menu_height + 32);
    renderer.reset();
    view->draw(renderer);
    ASSERT_GE(renderer.calls.size(), 3u);
    EXPECT_EQ(renderer.calls[1].kind, DrawCall::FILL_RECT);
    // The background fills the whole window before the viewport is set, so it stays still while
    // the menu moves over it.
    EXPECT_EQ(renderer.calls[1].rect, (Rect{0, 0, 800, 600}));
    EXPECT_EQ(renderer.calls[1].color, (Color{123, 175, 212}));
    EXPECT_EQ(renderer.calls[2].kind, DrawCall::SET_VIEWPORT);
    EXPECT_EQ(renderer.calls[2].rect, (Rect{0, -menu_height + 32, 800, 600}));
    // The shifted viewport has to be cleared at the end, or whatever is drawn next would be
    // displaced with the menu.
    EXPECT_EQ(renderer.calls.back().kind, DrawCall::CLEAR_VIEWPORT);

    // After 311 ms the menu has moved 622 pixels and is 2 short. One more millisecond makes 312 x
    // 2 = 624 and ends the slide exactly at 0.
    frame(*view, 295); // 311 ms so far
    EXPECT_TRUE(view->is_sliding());
    frame(*view, 1);
    EXPECT_FALSE(view->is_sliding());
    EXPECT_EQ(view->offset(), 0);
    renderer.reset();
    view->draw(renderer);
    EXPECT_TRUE(renderer.of_kind(DrawCall::SET_VIEWPORT).empty());

    // A page switch does not slide again.
    for (int down = 0; down < 4; ++down) { // to About
        tap(*view, KEY_DOWN);
    }
    tap(*view, KEY_RETURN);
    frame(*view);
    EXPECT_FALSE(view->is_sliding());
}

TEST_F(MenuViewTest, FollowsTheWindowSize) {
    auto view = make(MenuView::MAIN);
    frame(*view);
    // "New puzzle..." widens the column: 13 characters of 12 pixels and a margin of 8 each side.
    // Seven buttons: the gaps shrink to 13 to fit the 600 pixels, 56 + 128 + 7 x 40 + 10 x 13.
    EXPECT_EQ(view->menu().rect(), (Rect{400 - 86, 3, 172, 594}));
    view->resize(1000, 700);
    // 16 + (56 + 16) + (128 + 16) + 7 x (40 + 16)
    EXPECT_EQ(view->menu().rect(), (Rect{500 - 86, 350 - 312, 172, 624}));
    renderer.reset();
    view->draw(renderer);
    EXPECT_EQ(renderer.of_kind(DrawCall::FILL_RECT)[0].rect, (Rect{0, 0, 1000, 700}));

    // Checks the vertical extent alone; the width of the window plays no part.
    const auto every_control_inside = [&](int window_height) {
        for (const auto& control : view->menu().children()) {
            EXPECT_GE(control->y, 0);
            EXPECT_LE(control->y + control->height, window_height);
        }
    };
    // A little lower than the menu: the gaps shrink further.
    view->resize(800, 560);
    EXPECT_FALSE(view->menu().header_beside());
    // Title, logo and buttons take 56 + 128 + 280 = 464 pixels, which leaves 96 for ten gaps,
    // fewer than 10 pixels for each.
    EXPECT_LT(view->menu().gap(), 13);
    every_control_inside(560);

    // Much lower: the title and the logo stand left of the buttons, every one in view.
    view->resize(800, 360);
    // Even without gaps the single column needs 464 pixels, more than 360, while the seven buttons
    // alone need 280.
    EXPECT_TRUE(view->menu().header_beside());
    every_control_inside(360);
    const auto& children = view->menu().children();
    EXPECT_LT(children[1]->x + children[1]->width, children[2]->x) << "the logo left of Play";
    // Back to a tall window: one column again, and Play keeps the focus it had.
    view->resize(800, 600);
    EXPECT_FALSE(view->menu().header_beside());
    EXPECT_EQ(focused_caption(*view), "Play");

    // Too narrow for two columns and too low for one: it scrolls from its top instead of
    // being cut at both ends.
    view->resize(300, 300);
    EXPECT_FALSE(view->menu().header_beside());
    EXPECT_EQ(view->menu().rect().y, 0);
}

// Too small a window for the whole page: the keys scroll the focused button into view.
TEST_F(MenuViewTest, AScrolledPageFollowsTheFocusDownAndUp) {
    auto view = make(MenuView::PLAYING);
    view->resize(300, 200);
    // A second moves up to 2000 pixels, far more than the menu's height, so the slide is over
    // before the keys are tested.
    frame(*view, 1000);
    // Gives false when nothing is focused, so losing the focus fails as well. The eight buttons
    // add up to 320 pixels and cannot all lie within 200, so their y has to change with the
    // scrolling.
    const auto focused_inside = [&] {
        for (const auto& control : view->menu().children()) {
            if (control->has_focus()) {
                return control->y >= 0 && control->y + control->height <= 200;
            }
        }
        return false;
    };
    // Seven steps lead from the first of the eight buttons to the last, with the position checked
    // after each one.
    for (int i = 0; i < 7; ++i) {
        tap(*view, KEY_DOWN);
        EXPECT_TRUE(focused_inside()) << focused_caption(*view);
    }
    EXPECT_EQ(focused_caption(*view), "Quit Puzzle");
    for (int i = 0; i < 7; ++i) {
        tap(*view, KEY_UP);
        EXPECT_TRUE(focused_inside()) << focused_caption(*view);
    }
    EXPECT_EQ(focused_caption(*view), "Return");
}

TEST_F(MenuViewTest, WantsEveryFrameOnlyWhileItSlidesOrBuildsAPage) {
    auto view = make(MenuView::MAIN);
    // Asked before any update: a new view is already sliding and must request frames itself,
    // without waiting for an event.
    EXPECT_EQ(view->next_tick_ms(), tick_every_frame);
    frame(*view, 1000);
    EXPECT_FALSE(view->is_sliding());
    EXPECT_EQ(view->next_tick_ms(), no_tick_due);

    for (int down = 0; down < 4; ++down) { // to About
        tap(*view, KEY_DOWN);
    }
    tap(*view, KEY_RETURN);
    // The About page is built in the next update.
    EXPECT_EQ(view->next_tick_ms(), tick_every_frame);
    frame(*view);
    EXPECT_EQ(view->page(), MenuView::ABOUT);
    // Once the page is built nothing moves any more, since a page switch does not start another
    // slide, and the view goes back to waiting for events.
    EXPECT_EQ(view->next_tick_ms(), no_tick_due);
}

} // namespace

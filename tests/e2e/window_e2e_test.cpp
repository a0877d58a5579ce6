// SPDX-License-Identifier: GPL-3.0-or-later
// The window as a desktop user meets it: opened again as it was left, fullscreen on F11,
// and the side bar and its controls at twice the size on a high-density display.
#include "harness.hpp"
#include "scoped_variable.hpp"
#include "ui/scrolling_panel.hpp"
#include "ui/side_bar.hpp"
#include "views/menu_view.hpp"
#include "views/puzzle_view.hpp"
#include "views/view_manager.hpp"

#include <SDL.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Runs the program, ends it and starts it again on the same temporary folder, so whatever the
// second window remembers has come through what the first left there. The tests compare what SDL
// reports for the window with the size the view manager works with, and read the saved text once a
// run is over. Each Harness is local to a test body or an inner block, so it is gone before the
// fixture's destructor deletes the folder. The last test checks the layout at scale two instead.
class WindowLife : public ::testing::Test {
protected:
    ~WindowLife() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    fs::path state_file() const { return folder / "state" / "tavlo" / "window"; }

    // A file that cannot be opened gives an empty string, so the searches in it fail as ordinary
    // expectations.
    std::string state_text() const {
        std::ifstream in(state_file());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path folder = Harness::make_temporary_folder("tavlo-window");
};

Rect window_bounds(Harness& harness) {
    Rect bounds;
    SDL_GetWindowPosition(harness.window(), &bounds.x, &bounds.y);
    SDL_GetWindowSize(harness.window(), &bounds.width, &bounds.height);
    return bounds;
}

} // namespace

TEST_F(WindowLife, SizeAndPositionAreThereAgainAfterARestart) {
    {
        Harness harness(folder);
        harness.step(2);
        SDL_SetWindowPosition(harness.window(), 30, 40);
        harness.push_resize(900, 700);
        harness.step(2);
        EXPECT_EQ(harness.game().view_manager().width(), 900);
    }
    // The block above has ended the first run, so this holds whether the state is saved during a
    // run or at its end.
    EXPECT_NE(state_text().find("width \"900\""), std::string::npos) << state_text();
    {
        Harness harness(folder);
        harness.step(2);
        // The extra parentheses keep the macro from splitting the braces at their commas.
        EXPECT_EQ(window_bounds(harness), (Rect{30, 40, 900, 700}));
        EXPECT_EQ(harness.game().view_manager().width(), 900);
        EXPECT_EQ(harness.game().view_manager().height(), 700);
    }
}

TEST_F(WindowLife, APositionOnADisplayNoLongerThereIsDropped) {
    // An ofstream creates no folders. The unnamed one below closes at the end of its statement, so
    // the text is written out before the Harness starts.
    fs::create_directories(state_file().parent_path());
    std::ofstream(state_file()) << "x \"9000\"\ny \"9000\"\nwidth \"700\"\nheight \"500\"\n";
    Harness harness(folder);
    harness.step(2);
    const Rect bounds = window_bounds(harness);
    EXPECT_EQ(bounds.width, 700);
    EXPECT_EQ(bounds.height, 500);
    // Where the window lands instead depends on the display, so only 9000 and beyond are ruled
    // out, while the stored size must survive.
    EXPECT_LT(bounds.x, 9000);
    EXPECT_LT(bounds.y, 9000);
}

TEST_F(WindowLife, F11TogglesDesktopFullscreenAndTheNextRunStartsThatWay) {
    {
        Harness harness(folder);
        harness.step(2);
        harness.tap(SDL_SCANCODE_F11);
        harness.step(2);
        // The desktop flag includes the plain fullscreen bit, so the masked value is compared with
        // the whole flag; a non-zero test would accept the other fullscreen mode too.
        EXPECT_EQ(SDL_GetWindowFlags(harness.window()) & SDL_WINDOW_FULLSCREEN_DESKTOP,
                  static_cast<uint32_t>(SDL_WINDOW_FULLSCREEN_DESKTOP));
    }
    {
        Harness harness(folder);
        harness.step(2);
        EXPECT_EQ(SDL_GetWindowFlags(harness.window()) & SDL_WINDOW_FULLSCREEN_DESKTOP,
                  static_cast<uint32_t>(SDL_WINDOW_FULLSCREEN_DESKTOP));
        harness.tap(SDL_SCANCODE_F11);
        harness.step(2);
        // The bit both modes share: zero means neither is on.
        EXPECT_EQ(SDL_GetWindowFlags(harness.window()) & SDL_WINDOW_FULLSCREEN, 0u);
    }
    EXPECT_NE(state_text().find("fullscreen \"false\""), std::string::npos) << state_text();
}

TEST_F(WindowLife, AtScaleTwoTheSideBarFontsAndControlsAreTwiceTheSize) {
    // Declared before the Harness, so it is in place when the program starts and outlives it.
    ScopedVariable scale("TAVLO_SCALE", "2");
    Harness harness(folder);
    harness.push_resize(1600, 1200);
    harness.step(60);
    harness.keep_screenshot("scale2_menu");
    ViewManager& manager = harness.game().view_manager();
    EXPECT_DOUBLE_EQ(manager.ui_scale().factor, 2.0);

    manager.set_action(ViewManager::OPEN_PUZZLE,
                       std::string(TAVLO_BINARY_DIR) + "/puzzles/colour/parrot.non");
    harness.step(60);
    PuzzleView* view = harness.top<PuzzleView>();
    ASSERT_NE(view, nullptr);
    harness.keep_screenshot("scale2_puzzle");
    // 512 is 256 doubled, as 80 below is twice 40 and 64 twice 32.
    EXPECT_EQ(view->side_bar().width, 512);
    EXPECT_FALSE(view->side_bar().vertical_bar_shown());
    const SideBar& info = view->info_panel();
    EXPECT_EQ(info.width, 512);
    EXPECT_EQ(info.button(0)->width, 80);
    EXPECT_EQ(info.palette_panel().swatch_rect(0).width, 64);
    EXPECT_LE(info.button(7)->y + info.button(7)->height, 1200);

    // The editor's longer bar still fits, with the tools at twice their size.
    manager.set_action(ViewManager::CREATE);
    harness.step(60);
    harness.keep_screenshot("scale2_editor");
    PuzzleView* editor = harness.top<PuzzleView>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->info_panel().tool_panel_shown().height, 80);
    EXPECT_FALSE(editor->side_bar().vertical_bar_shown());
}

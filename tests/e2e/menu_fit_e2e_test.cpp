// SPDX-License-Identifier: GPL-3.0-or-later
// Every menu page, and the boxes over the puzzle screen, keep all their controls inside the
// smallest window the program allows, and the in-game menu fits an 800x600 window whole.
#include "harness.hpp"
#include "ui/control.hpp"
#include "ui/option_dialog.hpp"
#include "ui/puzzle_panel.hpp"
#include "ui/side_bar.hpp"
#include "views/data_edit_view.hpp"
#include "views/menu_view.hpp"
#include "views/message_box_view.hpp"
#include "views/puzzle_view.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The clues ask for one filled cell in each row and column, which many pictures satisfy, and the
// file states no solution. The first test relies on that for the question that Edit Puzzle raises
// at its end.
fs::path write_puzzle(const fs::path& folder) {
    const fs::path path = folder / "lines.non";
    std::ofstream out(path);
    out << "title \"Lines\"\nwidth 25\nheight 25\nrows\n";
    for (int i = 0; i < 25; ++i) {
        out << "1\n";
    }
    out << "columns\n";
    for (int i = 0; i < 25; ++i) {
        out << "1\n";
    }
    // The stream is closed when the function returns, so the whole file is on disk before the
    // caller opens it.
    return path;
}

// Every control lies wholly inside the window; the failure names the one that does not.
void expect_inside(const std::vector<std::shared_ptr<Control>>& controls, Rect window,
                   const std::string& page) {
    // An empty list would pass the loop below without checking anything, so it counts as a
    // failure.
    ASSERT_FALSE(controls.empty()) << page;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const Rect r = controls[i]->rect();
        // The right and bottom limits are plain width and height, which holds because the window
        // starts at (0, 0). At 640 wide, a control at x 600 with width 40 ends at 640 and passes;
        // with width 41 it fails.
        EXPECT_TRUE(r.x >= window.x && r.y >= window.y && r.x + r.width <= window.width &&
                    r.y + r.height <= window.height)
            << page << ": control " << i << " at (" << r.x << ", " << r.y << ") " << r.width << "x"
            << r.height;
    }
}

// Frames run first, so the check measures the page after the key or click that opened it has been
// handled.
void expect_menu_inside(Harness& harness, Rect window, const std::string& page) {
    harness.step(60);
    const MenuView* menu = harness.top<MenuView>();
    // A fatal failure here leaves only this helper; the test that called it goes on with its next
    // step.
    ASSERT_NE(menu, nullptr) << page;
    // Page and width together name the picture, as in "menu_fit_main_640", so the two window sizes
    // do not overwrite each other.
    harness.keep_screenshot("menu_fit_" + page + "_" + std::to_string(window.width));
    expect_inside(menu->menu().children(), window, page);
}

// The parameter is the window's size, width in x and height in y. Each test gets a new fixture, so
// its harness and folder start afresh.
class MenuFit : public testing::TestWithParam<Point> {
protected:
    void SetUp() override {
        folder = Harness::make_temporary_folder("tavlo-e2e-menu-fit");
        window = {0, 0, GetParam().x, GetParam().y};
        harness.push_resize(window.width, window.height);
        // The frame lets the program take in the resize before a test opens its first page.
        harness.step();
    }
    void TearDown() override {
        std::error_code ignored;
        // With the error code a failed removal does not throw, so a folder left behind cannot fail
        // the test.
        fs::remove_all(folder, ignored);
    }

    fs::path folder;
    Harness harness;
    Rect window;
};

} // namespace

TEST_P(MenuFit, EveryPageOfTheMainAndInGameMenusKeepsItsControlsInTheWindow) {
    expect_menu_inside(harness, window, "main");
    harness.click_menu("About");
    expect_menu_inside(harness, window, "about");
    harness.tap(SDL_SCANCODE_ESCAPE);

    PuzzleView* view = harness.play_puzzle(write_puzzle(folder));
    ASSERT_NE(view, nullptr);
    harness.tap(SDL_SCANCODE_ESCAPE);
    expect_menu_inside(harness, window, "playing");
    harness.click_menu("Assists...");
    expect_menu_inside(harness, window, "assists");
    // Escape leads back from the assists to the in-game menu, where the next click expects to find
    // Edit Puzzle.
    harness.tap(SDL_SCANCODE_ESCAPE);

    // Editing a puzzle without a known solution asks first.
    harness.click_menu("Edit Puzzle");
    harness.step(30);
    const MessageBoxView* box = harness.top<MessageBoxView>();
    ASSERT_NE(box, nullptr);
    harness.keep_screenshot("menu_fit_solve_question_" + std::to_string(window.width));
    expect_inside(box->message_box().children(), window, "solve question");
}

TEST_P(MenuFit, TheEditorsMenuAndTheBoxesOverThePuzzleKeepTheirControlsInTheWindow) {
    harness.click_menu("Create");
    harness.step(60);
    PuzzleView* editor = harness.top<PuzzleView>();
    ASSERT_NE(editor, nullptr);
    const SideBar& side = editor->info_panel();
    // The title block opens the properties form.
    harness.click(side.x + 20, side.preview_panel().y - 20);
    harness.step(30);
    DataEditView* form = harness.top<DataEditView>();
    ASSERT_NE(form, nullptr);
    harness.keep_screenshot("menu_fit_properties_" + std::to_string(window.width));
    expect_inside(form->form().children(), window, "properties");
    // The form has to be closed before the grid is clicked, or it would still be the view on top.
    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.step(30);

    // A change makes Quit Puzzle ask before it goes.
    const Point cell = editor->puzzle_panel().cell_centre(1, 1);
    harness.click(cell.x, cell.y);
    harness.step(5);
    harness.tap(SDL_SCANCODE_ESCAPE);
    expect_menu_inside(harness, window, "editing");
    harness.click_menu("Quit Puzzle");
    harness.step(30);
    const MessageBoxView* box = harness.top<MessageBoxView>();
    ASSERT_NE(box, nullptr);
    harness.keep_screenshot("menu_fit_save_question_" + std::to_string(window.width));
    expect_inside(box->message_box().children(), window, "save question");
}

// Both tests run at both sizes, four runs in all. The lambda ends their names in "640x480" or
// "800x600", using letters and digits only, as GoogleTest requires of parameter names.
INSTANTIATE_TEST_SUITE_P(SmallWindows, MenuFit, testing::Values(Point{640, 480}, Point{800, 600}),
                         [](const testing::TestParamInfo<Point>& info) {
                             return std::to_string(info.param.x) + "x" +
                                    std::to_string(info.param.y);
                         });

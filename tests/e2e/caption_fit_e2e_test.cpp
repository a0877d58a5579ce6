// SPDX-License-Identifier: GPL-3.0-or-later
// In languages with long words (German) and wide glyphs (Japanese), every caption of the main
// menu, the browser, a puzzle's in-game menu, the forms and the victory screen stays inside its
// button, and every control inside the smallest windows.
#include "harness.hpp"
#include "solution_cells.hpp"
#include "text/translate.hpp"
#include "ui/button.hpp"
#include "ui/option_dialog.hpp"
#include "ui/side_bar.hpp"
#include "views/data_edit_view.hpp"
#include "views/file_view.hpp"
#include "views/menu_view.hpp"
#include "views/new_puzzle_view.hpp"
#include "views/puzzle_view.hpp"
#include "views/victory_view.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The caption, drawn centred, keeps clear of the button's two-pixel frame.
void expect_caption_inside(const Button& button, Rect window, const std::string& screen) {
    // Two pixels of frame on each side make the 4: a button 100 wide takes a caption of at most
    // 96.
    EXPECT_LE(button.caption_width() + 4, button.width)
        << screen << ": \"" << button.caption() << "\" is " << button.caption_width()
        << " wide in a button of " << button.width;
    const Rect r = button.rect();
    // Touching the window's edge still passes: in a 640 wide window, a button at x 540 that is 100
    // wide ends at exactly 640. Only the window's width and height are read, so its origin is
    // taken to be (0, 0).
    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= window.width &&
                r.y + r.height <= window.height)
        << screen << ": \"" << button.caption() << "\" at (" << r.x << ", " << r.y << ") "
        << r.width << "x" << r.height;
}

void expect_controls_inside(const std::vector<std::shared_ptr<Control>>& controls, Rect window,
                            const std::string& screen) {
    // An empty list would let the loop below pass without checking anything. The assertion leaves
    // only this helper, so the calling test carries on after it fails.
    ASSERT_FALSE(controls.empty()) << screen;
    for (const auto& control : controls) {
        // A button is also checked for its caption; any other kind of control has only its
        // rectangle compared with the window.
        if (const auto* button = dynamic_cast<const Button*>(control.get())) {
            expect_caption_inside(*button, window, screen);
            continue;
        }
        const Rect r = control->rect();
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= window.width &&
                    r.y + r.height <= window.height)
            << screen << ": a control at (" << r.x << ", " << r.y << ") " << r.width << "x"
            << r.height;
    }
}

void write_file(const fs::path& path, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is written out before
    // anything reads the file. A file that cannot be opened gives no error here.
    std::ofstream(path) << text;
}

using FitCase = std::tuple<const char*, Point>;

// Each parameter pairs a language with a window size. Every run gets its own root folder with
// settings and puzzles, which must exist before the test body builds its Harness on that root.
class CaptionFit : public testing::TestWithParam<FitCase> {
protected:
    CaptionFit() : root(Harness::make_temporary_folder("tavlo-e2e-caption-fit")) {
        fs::create_directories(root / "config" / "tavlo");
        write_file(root / "config" / "tavlo" / "settings",
                   std::string("language \"") + std::get<0>(GetParam()) + "\"\n");
        folder = root / "two";
        fs::create_directories(folder);
        // Two puzzles share the folder so that the victory screen after the first has a next one
        // to offer. This one is solved by filling all four cells.
        write_file(folder / "a.non", "title \"Square\"\nby \"Someone\"\nwidth 2\nheight 2\n\n"
                                     "rows\n2\n2\n\ncolumns\n2\n2\n");
        write_file(folder / "b.non", "title \"Plus\"\nwidth 3\nheight 3\n\nrows\n1\n3\n1\n\n"
                                     "columns\n1\n3\n1\n");
        window = {0, 0, std::get<1>(GetParam()).x, std::get<1>(GetParam()).y};
    }
    ~CaptionFit() override {
        // With an error code, a failed removal is ignored rather than thrown; an exception leaving
        // a destructor would end the whole test program.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // Gives names such as "caption_fit_main-de-640", so screenshots from different parameters do
    // not overwrite each other. Only the width is included, so two sizes of equal width would
    // share a name.
    std::string name(const std::string& screen) const {
        return screen + "-" + std::get<0>(GetParam()) + "-" + std::to_string(window.width);
    }
    void check_menu(Harness& harness, const std::string& screen) {
        // The steps come before the lookup, so the view on top is read only once the screen has
        // had time to change.
        harness.step(60);
        const MenuView* menu = harness.top<MenuView>();
        ASSERT_NE(menu, nullptr) << screen;
        harness.keep_screenshot(name("caption_fit_" + screen));
        expect_controls_inside(menu->menu().children(), window, name(screen));
    }

    fs::path root;
    fs::path folder;
    Rect window;
};

} // namespace

TEST_P(CaptionFit, TheMenusTheBrowserAndTheVictoryScreenKeepTheirCaptionsInside) {
    Harness harness(root);
    harness.push_resize(window.width, window.height);
    harness.step();
    // Without a translation, tr would give back the English text, and the checks below would pass
    // without ever measuring the wide languages.
    ASSERT_STRNE(tr("Play"), "Play") << "the catalogue is loaded";
    check_menu(harness, "main");

    harness.click_menu(tr("Play"));
    harness.step(30);
    FileView* browser = harness.top<FileView>();
    ASSERT_NE(browser, nullptr);
    browser->navigate_to(folder.string());
    harness.step(30);
    harness.keep_screenshot(name("caption_fit_browser"));
    for (Button* button : {&browser->sort_order_button(), &browser->hidden_files_button(),
                           &browser->load_or_save_button()}) {
        expect_caption_inside(*button, window, name("browser"));
    }

    PuzzleView* player = harness.play_puzzle(folder / "a.non");
    ASSERT_NE(player, nullptr);
    harness.tap(SDL_SCANCODE_ESCAPE);
    check_menu(harness, "playing");
    harness.click_menu(tr("Assists..."));
    check_menu(harness, "assists");
    // The first Escape leaves the assists menu and the second the in-game menu. The puzzle has to
    // be back on top before the solution is typed into it.
    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.step(30);
    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.step(30);
    ASSERT_EQ(harness.top<PuzzleView>(), player);

    harness.fill_with_keyboard(player->puzzle_panel(), solution_cells(player->puzzle()));
    harness.step(30);
    const VictoryView* victory = harness.top<VictoryView>();
    ASSERT_NE(victory, nullptr);
    harness.keep_screenshot(name("caption_fit_victory"));
    // The next button is a pointer that may be null, so it is tested before it is dereferenced;
    // the back button comes as a reference.
    ASSERT_NE(victory->next(), nullptr) << "the folder has another puzzle";
    expect_caption_inside(*victory->next(), window, name("victory"));
    expect_caption_inside(victory->back(), window, name("victory"));
}

TEST_P(CaptionFit, TheNewPuzzleAndPropertiesFormsKeepTheirCaptionsInside) {
    Harness harness(root);
    harness.push_resize(window.width, window.height);
    harness.step();
    harness.click_menu(tr("New puzzle..."));
    harness.step(30);
    NewPuzzleView* generator = harness.top<NewPuzzleView>();
    ASSERT_NE(generator, nullptr);
    // The choice buttons take the widest caption they cycle through.
    for (int i = 0; i < 4; ++i) {
        // The button is fetched again in each round and clicked at its current centre, so the
        // click still lands if a new caption changes the layout.
        Button& difficulty = generator->difficulty_button();
        harness.click(difficulty.x + difficulty.width / 2, difficulty.y + difficulty.height / 2);
        harness.step(2);
        expect_caption_inside(difficulty, window, name("new puzzle difficulty"));
    }
    harness.keep_screenshot(name("caption_fit_new_puzzle"));
    expect_controls_inside(generator->form().children(), window, name("new puzzle"));
    // Back to the main menu, where the Create entry is clicked next.
    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.step(30);

    harness.click_menu(tr("Create"));
    harness.step(60);
    PuzzleView* editor = harness.top<PuzzleView>();
    ASSERT_NE(editor, nullptr);
    const SideBar& side = editor->info_panel();
    // The form is opened by a click on the side bar, 20 pixels in from its left edge and 20 above
    // the preview: with the preview at y 400, the click lands at y 380.
    harness.click(side.x + 20, side.preview_panel().y - 20);
    harness.step(30);
    DataEditView* form = harness.top<DataEditView>();
    ASSERT_NE(form, nullptr);
    harness.keep_screenshot(name("caption_fit_properties"));
    expect_controls_inside(form->form().children(), window, name("properties"));
}

// Two languages times two sizes run each test four times, under names such as "de_640". The names
// must be unique within the suite, so another size with a width already listed would need its
// height in the name too.
INSTANTIATE_TEST_SUITE_P(WideLanguages, CaptionFit,
                         testing::Combine(testing::Values("de", "ja"),
                                          testing::Values(Point{640, 480}, Point{800, 600})),
                         [](const testing::TestParamInfo<FitCase>& info) {
                             return std::string(std::get<0>(info.param)) + "_" +
                                    std::to_string(std::get<1>(info.param).x);
                         });

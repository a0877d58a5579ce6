// SPDX-License-Identifier: GPL-3.0-or-later
// After a puzzle, the player stays in its folder: the victory screen offers the next unsolved
// puzzle and the way back to the folder, "Quit Puzzle" returns there too, and the browser
// shows how many puzzles of a folder are solved, as cards on a wide window.
#include "harness.hpp"
#include "solution_cells.hpp"
#include "support/recording_renderer.hpp"
#include "ui/button.hpp"
#include "ui/file_selection_panel.hpp"
#include "ui/puzzle_panel.hpp"
#include "ui/side_bar.hpp"
#include "views/file_view.hpp"
#include "views/menu_view.hpp"
#include "views/puzzle_view.hpp"
#include "views/victory_view.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

void write_file(const fs::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

// Three small puzzles with one solution each; the .nin one has no title.
fs::path make_folder_of_three(const fs::path& root) {
    const fs::path folder = root / "three";
    fs::create_directories(folder);
    write_file(folder / "a.non", "title \"Square\"\nwidth 2\nheight 2\n\nrows\n2\n2\n\n"
                                 "columns\n2\n2\n");
    write_file(folder / "b.non", "title \"Plus\"\nwidth 3\nheight 3\n\nrows\n1\n3\n1\n\n"
                                 "columns\n1\n3\n1\n");
    write_file(folder / "c.nin", "3 3\n3\n3\n3\n3\n3\n3\n");
    return folder;
}

std::vector<std::string> drawn_texts(View& view) {
    RecordingRenderer recorder;
    view.draw(recorder);
    return recorder.texts();
}

bool contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

std::string file_name(const PuzzleView* view) {
    return view ? fs::path(view->path()).filename().string() : std::string("(none)");
}

class FolderRoad : public ::testing::Test {
protected:
    FolderRoad() : root(Harness::make_temporary_folder("tavlo-e2e-folder")) {
        folder = make_folder_of_three(root);
    }
    ~FolderRoad() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // "Play", then the folder, with every summary read.
    FileView* browse(const fs::path& shown) {
        harness.click_menu("Play");
        auto* view = harness.top<FileView>();
        if (view != nullptr) {
            view->navigate_to(shown.string());
            harness.step(20);
        }
        return view;
    }

    // Selects the entry with the keyboard and opens it with Return.
    PuzzleView* open_from_browser(FileView& view, const std::string& name) {
        harness.tap(SDL_SCANCODE_HOME);
        for (int i = 0; i < 10 && view.list().selected_name() != name; ++i) {
            harness.tap(SDL_SCANCODE_DOWN);
        }
        EXPECT_EQ(view.list().selected_name(), name);
        harness.tap(SDL_SCANCODE_RETURN);
        harness.step(30);
        return harness.top<PuzzleView>();
    }

    VictoryView* solve(PuzzleView& player) {
        harness.fill_with_keyboard(player.puzzle_panel(), solution_cells(player.puzzle()));
        harness.step(3);
        return harness.top<VictoryView>();
    }

    void click(const Button& button) {
        harness.click(button.x + button.width / 2, button.y + button.height / 2);
        harness.step(30);
    }

    fs::path root;
    fs::path folder;
    Harness harness;
};

TEST_F(FolderRoad, VictoryLeadsToTheNextUnsolvedPuzzleAndBackToTheFolder) {
    FileView* browser = browse(folder);
    ASSERT_NE(browser, nullptr);
    // An untitled puzzle goes by its file name.
    EXPECT_TRUE(contains(drawn_texts(*browser), "c.nin")) << "name row";
    harness.keep_screenshot("folder_browser_800x600");

    // The middle one first; "Back to folder" returns to it, selected.
    PuzzleView* player = open_from_browser(*browser, "b.non");
    ASSERT_EQ(file_name(player), "b.non");
    VictoryView* victory = solve(*player);
    ASSERT_NE(victory, nullptr);
    ASSERT_NE(victory->next(), nullptr);
    EXPECT_EQ(victory->next()->caption(), "Next puzzle");
    EXPECT_EQ(victory->back().caption(), "Back to folder");
    harness.keep_screenshot("folder_victory");
    click(victory->back());
    browser = harness.top<FileView>();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(fs::path(browser->current_directory()), folder);
    EXPECT_EQ(browser->list().selected_name(), "b.non");

    // The first one; "Next puzzle" skips the solved "b.non" for "c.nin".
    player = open_from_browser(*browser, "a.non");
    ASSERT_EQ(file_name(player), "a.non");
    victory = solve(*player);
    ASSERT_NE(victory, nullptr);
    ASSERT_NE(victory->next(), nullptr);
    click(*victory->next());
    player = harness.top<PuzzleView>();
    ASSERT_EQ(file_name(player), "c.nin");
    EXPECT_EQ(player->info_panel().shown_title(), "c.nin");

    // The last unsolved one solved: nothing is left to go next to, and the title is its name.
    victory = solve(*player);
    ASSERT_NE(victory, nullptr);
    EXPECT_EQ(victory->next(), nullptr);
    EXPECT_EQ(victory->title_text(), "c.nin");
    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.step(30);
    browser = harness.top<FileView>();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->list().selected_name(), "c.nin");

    // Leaving the browser goes to the main menu, as ever.
    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.step(2);
    EXPECT_NE(harness.top<MenuView>(), nullptr);
    EXPECT_EQ(harness.game().view_manager().views().size(), 1u);
}

TEST_F(FolderRoad, QuitPuzzleReturnsToTheFolderItWasChosenIn) {
    FileView* browser = browse(folder);
    ASSERT_NE(browser, nullptr);
    PuzzleView* player = open_from_browser(*browser, "c.nin");
    ASSERT_EQ(file_name(player), "c.nin");
    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.click_menu("Quit Puzzle");
    harness.step(2);
    browser = harness.top<FileView>();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(fs::path(browser->current_directory()), folder);
    EXPECT_EQ(browser->list().selected_name(), "c.nin");

    // A puzzle from the command line or a drop was chosen in no folder: Quit leads to the
    // main menu.
    harness.game().view_manager().set_action(ViewManager::OPEN_FILE, (folder / "a.non").string());
    harness.step(30);
    ASSERT_EQ(file_name(harness.top<PuzzleView>()), "a.non");
    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.click_menu("Quit Puzzle");
    harness.step(2);
    EXPECT_NE(harness.top<MenuView>(), nullptr);
}

TEST_F(FolderRoad, WideBrowserShowsCardsAndFoldersCountTheirSolvedPuzzles) {
    FileView* browser = browse(folder);
    ASSERT_NE(browser, nullptr);
    VictoryView* victory = solve(*open_from_browser(*browser, "a.non"));
    ASSERT_NE(victory, nullptr);
    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.step(30);
    browser = harness.top<FileView>();
    ASSERT_NE(browser, nullptr);

    // At 800 x 600 a list of rows, the parent folder counting one of three solved.
    browser->go_up();
    harness.step(20);
    const FileSelectionPanel& list = browser->list();
    EXPECT_FALSE(list.shows_cards());
    EXPECT_TRUE(contains(drawn_texts(*browser), "1 of 3 solved"));
    harness.keep_screenshot("folder_count_800x600");

    // At 1280 x 800 cards side by side, with the count on the folder's card.
    harness.push_resize(1280, 800);
    harness.step(3);
    browser->navigate_to(folder.string());
    harness.step(20);
    ASSERT_TRUE(list.shows_cards());
    EXPECT_GE(list.columns(), 4);
    const Rect first = list.entry_rect(0);
    const Rect second = list.entry_rect(1);
    EXPECT_EQ(first.y, second.y);
    EXPECT_GT(second.x, first.x + first.width);
    // A click on the second card selects it; Right moves on to the third, not forward in
    // the history.
    harness.click(second.x + second.width / 2, second.y + second.height / 2);
    EXPECT_EQ(list.selected_name(), "b.non");
    harness.tap(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(list.selected_name(), "c.nin");
    EXPECT_EQ(fs::path(browser->current_directory()), folder);
    const std::vector<std::string> texts = drawn_texts(*browser);
    EXPECT_TRUE(contains(texts, "Square")) << "a solved puzzle shows its title";
    EXPECT_TRUE(contains(texts, "Not solved"));
    harness.keep_screenshot("folder_cards_1280x800");

    browser->go_up();
    harness.step(20);
    EXPECT_TRUE(contains(drawn_texts(*browser), "1 of 3 solved"));
    // The wide list's keys: Alt+Left goes back in the history.
    harness.push_key(SDL_SCANCODE_LALT, true);
    harness.tap(SDL_SCANCODE_LEFT);
    harness.push_key(SDL_SCANCODE_LALT, false);
    harness.step(2);
    EXPECT_EQ(fs::path(browser->current_directory()), folder);
}

} // namespace

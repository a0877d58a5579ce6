// SPDX-License-Identifier: GPL-3.0-or-later
// Saving gives a sign that it happened, and an edited default puzzle is saved as a copy in
// the user's puzzles folder instead of over the program's own file.
#include "harness.hpp"
#include "paths/paths.hpp"
#include "ui/button.hpp"
#include "ui/notice.hpp"
#include "ui/text_box.hpp"
#include "views/file_view.hpp"
#include "views/message_box_view.hpp"
#include "views/puzzle_view.hpp"
#include "views/view_manager.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Reads in binary mode so that the before and after contents of a puzzle file compare byte for
// byte. A file that cannot be opened gives an empty string, not an error.
std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(SavingEndToEnd, SavesAreConfirmedAndADefaultPuzzleIsCopiedToTheUsersFolder) {
    Harness harness;
    harness.step(30);
    harness.tap(SDL_SCANCODE_RETURN); // "Play"
    harness.step(2);
    harness.tap(SDL_SCANCODE_UP); // the last folder, "starter"
    harness.tap(SDL_SCANCODE_RETURN);
    harness.step(20);
    harness.tap(SDL_SCANCODE_DOWN);
    harness.tap(SDL_SCANCODE_RETURN);
    harness.step(2);
    PuzzleView* puzzle = harness.top<PuzzleView>();
    ASSERT_NE(puzzle, nullptr);
    // Path and contents are taken before anything is saved, because the save under a new path
    // changes what path() returns. The end of the test compares against both.
    const std::string original = puzzle->path();
    const std::string name = fs::path(original).filename().string();
    const std::string before = read_text(original);
    harness.step(60);

    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.click_menu("Save Game");
    // The same view on top again means that the menu has closed and that no message box was left
    // over it.
    ASSERT_EQ(harness.top<PuzzleView>(), puzzle);
    harness.step(10);
    EXPECT_EQ(puzzle->notice().text(), "Progress saved: \"" + name + "\"");
    EXPECT_TRUE(puzzle->notice().is_shown());
    harness.keep_screenshot("progress_saved_notice");
    // Gone after a moment.
    harness.step(Notice::shown_ms / 16);
    // The wait takes a frame as 16 ms and the division rounds down; the 10 frames stepped before
    // the first check make up for the remainder.
    EXPECT_FALSE(puzzle->notice().is_shown());

    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.click_menu("Edit Puzzle");
    harness.click_box_button("Yes"); // run the solver first, on a worker thread
    // The solver's thread keeps its own pace, so the view is polled once a frame and the loop ends
    // as soon as editing starts. The limit of 600 frames turns a solver that never finishes into a
    // failure instead of a hang.
    for (int frame = 0; frame < 600 && !puzzle->is_editing(); ++frame) {
        harness.step();
    }
    ASSERT_TRUE(puzzle->is_editing());
    harness.step(5);

    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.click_menu("Save");
    FileView* browser = harness.top<FileView>();
    ASSERT_NE(browser, nullptr);
    const Paths& paths = *harness.game().view_manager().paths();
    // The expected folder is made canonical first, since a symbolic link in the temporary path
    // would make two names of the same folder compare as different.
    EXPECT_EQ(fs::path(browser->current_directory()),
              fs::weakly_canonical(paths.user_puzzles_dir()));
    EXPECT_EQ(browser->file_name_box().text(), name);
    harness.step(2);
    harness.keep_screenshot("save_default_puzzle_as");

    const Button& save = browser->load_or_save_button();
    harness.click(save.x + save.width / 2, save.y + save.height / 2);
    harness.step(3);
    ASSERT_EQ(harness.top<PuzzleView>(), puzzle);
    EXPECT_EQ(fs::path(puzzle->path()), fs::weakly_canonical(paths.user_puzzles_dir()) / name);
    EXPECT_TRUE(fs::exists(puzzle->path()));
    EXPECT_EQ(read_text(original), before);
    EXPECT_EQ(puzzle->notice().text(), "Saved \"" + name + "\"");
    harness.keep_screenshot("puzzle_saved_notice");
}

// The editor opens the first puzzle of a webpbn set; Ctrl+S writes it back in its place and
// keeps every other puzzle of the set (it used to keep the first one alone).
TEST(SavingEndToEnd, SavingAPuzzleOfASetKeepsTheOtherPuzzles) {
    Harness harness;
    const fs::path set = harness.user_root() / "set.xml";
    const std::string puzzle = "<puzzle><clues type=\"columns\"><line><count>1</count></line>"
                               "<line/></clues><clues type=\"rows\"><line><count>1</count></line>"
                               "</clues></puzzle>";
    const std::string others = "<puzzle><title>Second</title>" + puzzle.substr(8) +
                               "\n<puzzle><title>Third</title>" + puzzle.substr(8);
    std::ofstream(set) << "<puzzleset>\n" << puzzle << "\n" << others << "\n</puzzleset>\n";
    harness.step(3);
    harness.game().view_manager().set_action(ViewManager::EDIT_FILE, set.string());
    harness.step(2);
    harness.click_box_button("Yes"); // solve it first, so the drawing is the solution
    for (int frame = 0;
         frame < 500 && !(harness.top<PuzzleView>() && harness.top<PuzzleView>()->is_editing());
         ++frame) {
        harness.step();
        SDL_Delay(2);
    }
    PuzzleView* editor = harness.top<PuzzleView>();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->is_editing());
    editor->puzzle().properties["title"] = "First";
    harness.ctrl_tap(SDL_SCANCODE_S);
    harness.step(2);
    harness.click_box_button("Yes"); // overwrite the file opened
    harness.step(5);
    EXPECT_EQ(harness.top<PuzzleView>(), editor);
    EXPECT_EQ(editor->notice().text(), "Saved \"set.xml\"");
    const std::string saved = read_text(set.string());
    EXPECT_NE(saved.find("<title>First</title>"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\n" + others + "\n</puzzleset>"), std::string::npos) << saved;
}

// The file browser as a player meets it: "Play" lists the default puzzles, and "Save As..."
// in the editor writes NAME.non into the saved-puzzles folder and asks before overwriting.
#include "harness.hpp"
#include "ui/file_selection_panel.hpp"
#include "ui/puzzle_panel.hpp"
#include "ui/text_box.hpp"
#include "views/file_view.hpp"
#include "views/message_box_view.hpp"
#include "views/puzzle_view.hpp"
#include "views/view_manager.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> listed_names(FileView& view) {
    std::vector<std::string> names;
    for (const FileEntry& entry : view.list().file_entries()) {
        names.push_back(entry.name);
    }
    return names;
}

// From the editing menu (Escape in the editor): Return, Save, Save As...
void open_save_as(Harness& harness) {
    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.step(5);
    harness.tap(SDL_SCANCODE_DOWN);
    harness.tap(SDL_SCANCODE_DOWN);
    harness.tap(SDL_SCANCODE_RETURN);
    harness.step(2);
}

// Types the name into the focused name box and activates Save from the keyboard.
void save_as(Harness& harness, const std::string& name) {
    harness.type_text(name);
    harness.tap(SDL_SCANCODE_TAB);
    harness.tap(SDL_SCANCODE_RETURN);
    harness.step(2);
}

TEST(FileBrowser, PlayListsTheDefaultPuzzlesWithTheirSummaries) {
    Harness harness;
    ASSERT_TRUE(harness.step(3));
    harness.tap(SDL_SCANCODE_RETURN); // "Play" is the main menu's first button
    harness.step(2);

    auto* view = harness.top<FileView>();
    ASSERT_NE(view, nullptr);
    const fs::path puzzles = harness.game().paths().puzzles_dir();
    EXPECT_EQ(fs::path(view->current_directory()), fs::absolute(puzzles));
    EXPECT_EQ(listed_names(*view),
              (std::vector<std::string>{"classic", "colour", "large", "starter"}));
    harness.keep_screenshot("browser_default_puzzles");
    // The view's background around the list.
    EXPECT_EQ(harness.pixel(5, 5), (Color{123, 175, 212}));

    // Enter the last folder with Up and Return; every puzzle's summary loads, one a frame.
    harness.tap(SDL_SCANCODE_UP);
    harness.tap(SDL_SCANCODE_RETURN);
    harness.step(20);
    EXPECT_EQ(fs::path(view->current_directory()).filename(), "starter");
    ASSERT_FALSE(view->list().file_entries().empty());
    for (const FileEntry& entry : view->list().file_entries()) {
        ASSERT_NE(entry.summary, nullptr) << entry.name;
        EXPECT_GT(entry.summary->width, 0) << entry.name;
        ASSERT_NE(entry.progress, nullptr) << entry.name;
        EXPECT_FALSE(entry.progress->completed) << entry.name;
    }
    harness.keep_screenshot("browser_starter");

    // Back returns to the folder list; Escape to the menu.
    harness.tap(SDL_SCANCODE_LEFT);
    EXPECT_EQ(fs::path(view->current_directory()), fs::absolute(puzzles));
    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.step(2);
    EXPECT_EQ(harness.top<FileView>(), nullptr);
    EXPECT_EQ(harness.game().view_manager().views().size(), 1u);
}

TEST(FileBrowser, SaveAsWritesNameDotNonAndAsksBeforeOverwriting) {
    Harness harness;
    ASSERT_TRUE(harness.step(3));
    harness.tap(SDL_SCANCODE_DOWN); // "Create"
    harness.tap(SDL_SCANCODE_RETURN);
    harness.step(120);
    ASSERT_NE(harness.top<PuzzleView>(), nullptr);
    // The pointer over a cell puts the keyboard cursor there; Space paints it.
    const PuzzlePanel& grid = harness.top<PuzzleView>()->puzzle_panel();
    harness.push_motion(grid.grid_left() + grid.cell_size() / 2 + 1,
                        grid.grid_top() + grid.cell_size() / 2 + 1);
    harness.step(3);
    harness.tap(SDL_SCANCODE_SPACE);
    harness.step(3);
    harness.keep_screenshot("editor_after_painting");

    open_save_as(harness);
    auto* view = harness.top<FileView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->mode(), FileView::SAVE);
    const fs::path saved_folder = harness.game().paths().user_puzzles_dir();
    EXPECT_TRUE(fs::is_directory(saved_folder));
    harness.keep_screenshot("browser_save_mode");

    save_as(harness, "mine");
    const fs::path written = saved_folder / "mine.non";
    ASSERT_TRUE(fs::exists(written));
    std::ifstream in(written);
    const std::string content((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    // The painted cell is a clue of 1 in its row and its column.
    EXPECT_NE(content.find("\n1\n"), std::string::npos) << content;
    EXPECT_NE(harness.top<PuzzleView>(), nullptr);

    // The second time the browser opens in the same folder, lists the file and asks.
    open_save_as(harness);
    view = harness.top<FileView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(listed_names(*view), std::vector<std::string>{"mine.non"});
    save_as(harness, "mine");
    ASSERT_NE(harness.top<MessageBoxView>(), nullptr);
    EXPECT_TRUE(harness.game().view_manager().dialog_shown());
    harness.keep_screenshot("browser_overwrite_question");

    // "No" is the focused answer: the question goes and the browser stays as it was.
    harness.tap(SDL_SCANCODE_RETURN);
    harness.step(2);
    EXPECT_EQ(harness.top_view(), view);
    EXPECT_EQ(view->file_name_box().text(), "mine");
}

TEST(FileBrowser, OpensAPuzzleWhoseStoredProgressHasAnotherSize) {
    Harness harness;
    ASSERT_TRUE(harness.step(3));
    harness.tap(SDL_SCANCODE_RETURN); // "Play"
    harness.step(2);
    harness.tap(SDL_SCANCODE_UP); // "starter"
    harness.tap(SDL_SCANCODE_RETURN);
    harness.step(20);
    auto* view = harness.top<FileView>();
    ASSERT_NE(view, nullptr);
    const FileEntry& cat = view->list().file_entries().at(1);
    ASSERT_EQ(cat.name, "cat.non");
    ASSERT_NE(cat.summary, nullptr);

    // A 3 x 3 attempt stored for the 8 x 8 puzzle, as after the file was edited.
    const std::string progress = harness.game().view_manager().save_manager().progress_path(
        cat.path, cat.summary->collection, cat.summary->id);
    fs::create_directories(fs::path(progress).parent_path());
    std::ofstream(progress) << "file \"" << cat.path << "\"\ncompleted no\n"
                            << "best_time \"00:00.0\"\ntime \"00:07.0\"\n"
                            << "progress\n|XX.|\n|...|\n|..X|\n\n";

    harness.tap(SDL_SCANCODE_DOWN);
    harness.tap(SDL_SCANCODE_DOWN);
    harness.tap(SDL_SCANCODE_RETURN);
    harness.step(5);
    harness.keep_screenshot("opened_with_foreign_progress");
    EXPECT_FALSE(harness.game().view_manager().dialog_shown());
    auto* puzzle = harness.top<PuzzleView>();
    ASSERT_NE(puzzle, nullptr);
    EXPECT_EQ(puzzle->puzzle().width(), 8);
    EXPECT_EQ(puzzle->puzzle().height(), 8);
}

} // namespace

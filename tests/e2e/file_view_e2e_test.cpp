// SPDX-License-Identifier: GPL-3.0-or-later
// The file browser as a player meets it: "Play" lists the default puzzles, and "Save As..."
// in the editor writes NAME.non into the saved-puzzles folder and asks before overwriting.
#include "harness.hpp"
#include "ui/button.hpp"
#include "ui/file_selection_panel.hpp"
#include "ui/puzzle_panel.hpp"
#include "ui/scrolling_panel.hpp"
#include "ui/text_box.hpp"
#include "views/file_view.hpp"
#include "views/message_box_view.hpp"
#include "views/puzzle_view.hpp"
#include "views/view_manager.hpp"

#include <cstdio>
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

// SDL carries typed text in short pieces.
void type_long_text(Harness& harness, const std::string& text) {
    for (std::size_t at = 0; at < text.size(); at += 16) {
        harness.type_text(text.substr(at, 16));
    }
}

// From the main menu: "Play", then the text typed into the browser's name box.
FileView* open_browser_and_type(Harness& harness, const std::string& text) {
    harness.tap(SDL_SCANCODE_RETURN); // "Play"
    harness.step(2);
    auto* view = harness.top<FileView>();
    if (view != nullptr) {
        const TextBox& box = view->file_name_box();
        harness.click(box.x + box.width / 2, box.y + box.height / 2);
        type_long_text(harness, text);
    }
    return view;
}

void write_text(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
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
              (std::vector<std::string>{"classic", "colour", "generated", "large", "starter"}));
    harness.keep_screenshot("browser_default_puzzles");
    // The view's background around the list.
    EXPECT_EQ(harness.pixel(5, 5), (Color{123, 175, 212}));

    // Enter the last folder with Up and Return; every puzzle's summary loads within a few frames.
    harness.tap(SDL_SCANCODE_UP);
    harness.tap(SDL_SCANCODE_RETURN);
    harness.step(20);
    EXPECT_EQ(fs::path(view->current_directory()).filename(), "starter");
    EXPECT_EQ(view->file_name_box().text(), "");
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
    for (int down = 0; down < 3; ++down) { // "Create", below "New puzzle..." and "Daily puzzle"
        harness.tap(SDL_SCANCODE_DOWN);
    }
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

TEST(FileBrowser, ATypedFolderListsItsPuzzlesOnlyAndMarksTheUnreadableOne) {
    Harness harness;
    const fs::path shelf = harness.user_root() / "shelf";
    write_text(shelf / "good.non", "title \"Good\"\nwidth 2\nheight 1\nrows\n2\ncolumns\n1\n1\n");
    write_text(shelf / "bad.non", "width 2\nheight 1\nrows\n2\ncolumns\n1\nx\n");
    write_text(shelf / ".hidden.non", "");
    write_text(shelf / "notes.txt", "");
    write_text(shelf / "good.non.tmp", "");
    write_text(shelf / "old.psv.damaged", "");
    fs::create_directories(shelf / "more");

    ASSERT_TRUE(harness.step(3));
    auto* view = open_browser_and_type(harness, shelf.string());
    ASSERT_NE(view, nullptr);
    harness.tap(SDL_SCANCODE_RETURN);
    harness.step(3);

    EXPECT_EQ(view->current_directory(), shelf.string());
    EXPECT_EQ(view->file_name_box().text(), "");
    EXPECT_EQ(listed_names(*view), (std::vector<std::string>{"more", "bad.non", "good.non"}));
    harness.keep_screenshot("browser_typed_folder");
    // The unreadable puzzle's mark is pale red, the readable one's "?" box white.
    const Rect list = view->scrolling_area().rect();
    const int row = view->list().row_height();
    EXPECT_EQ(harness.pixel(list.x + 4 + 2, list.y + row + 4 + 2), (Color{255, 228, 228}));
    EXPECT_EQ(harness.pixel(list.x + 4 + 2, list.y + 2 * row + 4 + 2), (Color{255, 255, 255}));
    const FileEntry& bad = view->list().file_entries().at(1);
    EXPECT_FALSE(bad.problem.empty());
    EXPECT_EQ(bad.problem.find("::"), std::string::npos) << bad.problem;

    // Ctrl+H shows the hidden puzzle; the choice holds for the next visit.
    harness.push_key(SDL_SCANCODE_LCTRL, true);
    harness.step();
    harness.tap(SDL_SCANCODE_H);
    harness.push_key(SDL_SCANCODE_LCTRL, false);
    harness.step(2);
    EXPECT_EQ(listed_names(*view),
              (std::vector<std::string>{"more", ".hidden.non", "bad.non", "good.non"}));
    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.step(3);
    ASSERT_EQ(harness.top<FileView>(), nullptr);
    harness.tap(SDL_SCANCODE_RETURN); // "Play" again: the same folder, hidden files shown
    harness.step(3);
    view = harness.top<FileView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->current_directory(), shelf.string());
    EXPECT_EQ(listed_names(*view),
              (std::vector<std::string>{"more", ".hidden.non", "bad.non", "good.non"}));
    EXPECT_EQ(view->hidden_files_button().caption(), "Hidden files: Shown");

    // A typed file path opens the puzzle.
    const TextBox& new_box = view->file_name_box();
    harness.click(new_box.x + new_box.width / 2, new_box.y + new_box.height / 2);
    harness.type_text("good.non");
    harness.tap(SDL_SCANCODE_RETURN);
    harness.step(3);
    auto* puzzle = harness.top<PuzzleView>();
    ASSERT_NE(puzzle, nullptr);
    EXPECT_EQ(puzzle->puzzle().width(), 2);
}

TEST(FileBrowser, AFolderOfThousandsListsAtOnceAndFillsInWhileScrolling) {
    Harness harness;
    const fs::path shelf = harness.user_root() / "many";
    const int count = 3000;
    for (int i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "p%04d.non", i);
        write_text(shelf / name, "title \"P" + std::to_string(i) +
                                     "\"\nwidth 2\nheight 1\nrows\n2\ncolumns\n1\n1\n");
    }
    ASSERT_TRUE(harness.step(3));
    auto* view = open_browser_and_type(harness, shelf.string());
    ASSERT_NE(view, nullptr);
    harness.push_key(SDL_SCANCODE_RETURN, true);
    harness.step();

    // Listed in the frame of the Return, every row there before its summary.
    const FileSelectionPanel& list = view->list();
    ASSERT_EQ(list.file_entries().size(), static_cast<std::size_t>(count));
    EXPECT_FALSE(list.all_loaded());
    harness.keep_screenshot("browser_thousands_listed");
    harness.push_key(SDL_SCANCODE_RETURN, false);
    harness.step();

    // Down leaves the name box; End goes to the last row, which loads before the others.
    harness.tap(SDL_SCANCODE_DOWN);
    harness.tap(SDL_SCANCODE_END);
    EXPECT_EQ(list.selected_index(), count - 1);
    for (int i = 0; i < 30 && !list.file_entries().back().fully_loaded(); ++i) {
        harness.step();
    }
    EXPECT_TRUE(list.file_entries().back().fully_loaded());
    EXPECT_FALSE(list.file_entries()[count - 20].loaded()); // out of sight: its turn comes last
    const Rect area = view->scrolling_area().rect();
    EXPECT_LE(list.y + list.height, area.y + area.height);
    harness.keep_screenshot("browser_thousands_end");

    int frames = 0;
    while (!list.all_loaded() && frames < 2000) {
        harness.step();
        ++frames;
    }
    EXPECT_TRUE(list.all_loaded()) << frames << " frames";
}

TEST(FileBrowser, AHugeStartedPuzzleShowsItsProgressThumbnail) {
    Harness harness;
    const fs::path shelf = harness.user_root() / "huge";
    const int size = 1000;
    std::string text = "width 1000\nheight 1000\nrows\n";
    for (int i = 0; i < size; ++i) {
        text += "1\n";
    }
    text += "columns\n";
    for (int i = 0; i < size; ++i) {
        text += "1\n";
    }
    write_text(shelf / "huge.non", text);
    ASSERT_TRUE(harness.step(3));
    harness.tap(SDL_SCANCODE_RETURN); // "Play"
    harness.step(2);
    auto* view = harness.top<FileView>();
    ASSERT_NE(view, nullptr);
    view->navigate_to(shelf.string());
    harness.step(2);
    const FileEntry& entry = view->list().file_entries().at(0);
    ASSERT_NE(entry.summary, nullptr);

    // The top half painted, as a saved attempt.
    std::string progress = "file \"" + entry.path + "\"\ncompleted no\nbest_time \"00:00.0\"\n" +
                           "time \"01:00.0\"\nprogress\n";
    for (int y = 0; y < size; ++y) {
        progress += "|" + std::string(size, y < size / 2 ? 'X' : ' ') + "|\n";
    }
    progress += "\n";
    const std::string record =
        harness.game().view_manager().save_manager().progress_path(entry.path, "Default", "huge");
    write_text(record, progress);
    view->go_up(); // and back, to list the folder again
    harness.tap(SDL_SCANCODE_LEFT);
    harness.step(3);
    harness.keep_screenshot("browser_huge_progress");
    const Rect list = view->scrolling_area().rect();
    // The icon area is 64 pixels: the top half of the picture black, the bottom white.
    EXPECT_EQ(harness.pixel(list.x + 4 + 32, list.y + 4 + 16), (Color{0, 0, 0}));
    EXPECT_EQ(harness.pixel(list.x + 4 + 32, list.y + 4 + 48), (Color{255, 255, 255}));
}

} // namespace

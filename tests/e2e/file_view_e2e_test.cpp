// The file browser as a player meets it: "Play" lists the default puzzles, and "Save As..."
// in the editor writes NAME.non into the saved-puzzles folder and asks before overwriting.
#include "harness.hpp"
#include "ui/file_selection_panel.hpp"
#include "ui/text_box.hpp"
#include "views/file_view.hpp"
#include "views/message_box_view.hpp"
#include "views/puzzle_view.hpp"
#include "views/view_manager.hpp"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

void tap(Harness& harness, SDL_Scancode key) {
    harness.push_key(key, true);
    harness.step();
    harness.push_key(key, false);
    harness.step();
}

void type_text(Harness& harness, const std::string& text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, text.c_str(), sizeof(event.text.text) - 1);
    harness.push(event);
    harness.step();
}

void keep_screenshot(Harness& harness, const std::string& name) {
    if (const char* folder = std::getenv("TAVLO_SCREENSHOTS")) {
        harness.screenshot(std::string(folder) + "/" + name + ".png");
    }
}

View* top_view(Harness& harness) {
    const auto& views = harness.game().view_manager().views();
    return views.empty() ? nullptr : views.back().get();
}

std::vector<std::string> listed_names(FileView& view) {
    std::vector<std::string> names;
    for (const FileEntry& entry : view.list().file_entries()) {
        names.push_back(entry.name);
    }
    return names;
}

// From the editing menu (Escape in the editor): Return, Save, Save As...
void open_save_as(Harness& harness) {
    tap(harness, SDL_SCANCODE_ESCAPE);
    harness.step(5);
    tap(harness, SDL_SCANCODE_DOWN);
    tap(harness, SDL_SCANCODE_DOWN);
    tap(harness, SDL_SCANCODE_RETURN);
    harness.step(2);
}

// Types the name into the focused name box and activates Save from the keyboard.
void save_as(Harness& harness, const std::string& name) {
    type_text(harness, name);
    tap(harness, SDL_SCANCODE_TAB);
    tap(harness, SDL_SCANCODE_RETURN);
    harness.step(2);
}

TEST(FileBrowser, PlayListsTheDefaultPuzzlesWithTheirSummaries) {
    FileView::forget_last_directories();
    Harness harness;
    ASSERT_TRUE(harness.step(3));
    tap(harness, SDL_SCANCODE_RETURN); // "Play" is the main menu's first button
    harness.step(2);

    auto* view = dynamic_cast<FileView*>(top_view(harness));
    ASSERT_NE(view, nullptr);
    const fs::path puzzles = harness.game().paths().puzzles_dir();
    EXPECT_EQ(fs::path(view->current_directory()), fs::absolute(puzzles));
    EXPECT_EQ(listed_names(*view),
              (std::vector<std::string>{"classic", "colour", "large", "starter"}));
    keep_screenshot(harness, "browser_default_puzzles");
    // The view's background around the list.
    EXPECT_EQ(harness.pixel(5, 5), (Color{123, 175, 212}));

    // Enter the last folder with Up and Return; every puzzle's summary loads, one a frame.
    tap(harness, SDL_SCANCODE_UP);
    tap(harness, SDL_SCANCODE_RETURN);
    harness.step(20);
    EXPECT_EQ(fs::path(view->current_directory()).filename(), "starter");
    ASSERT_FALSE(view->list().file_entries().empty());
    for (const FileEntry& entry : view->list().file_entries()) {
        ASSERT_NE(entry.summary, nullptr) << entry.name;
        EXPECT_GT(entry.summary->width, 0) << entry.name;
        ASSERT_NE(entry.progress, nullptr) << entry.name;
        EXPECT_FALSE(entry.progress->completed) << entry.name;
    }
    keep_screenshot(harness, "browser_starter");

    // Back returns to the folder list; Escape to the menu.
    tap(harness, SDL_SCANCODE_LEFT);
    EXPECT_EQ(fs::path(view->current_directory()), fs::absolute(puzzles));
    tap(harness, SDL_SCANCODE_ESCAPE);
    harness.step(2);
    EXPECT_EQ(dynamic_cast<FileView*>(top_view(harness)), nullptr);
    EXPECT_EQ(harness.game().view_manager().views().size(), 1u);
}

TEST(FileBrowser, SaveAsWritesNameDotNonAndAsksBeforeOverwriting) {
    FileView::forget_last_directories();
    Harness harness;
    ASSERT_TRUE(harness.step(3));
    tap(harness, SDL_SCANCODE_DOWN); // "Create"
    tap(harness, SDL_SCANCODE_RETURN);
    harness.step(120);
    ASSERT_NE(dynamic_cast<PuzzleView*>(top_view(harness)), nullptr);
    // Put the keyboard cursor on a cell and paint it.
    harness.push_click(402, 410);
    harness.step(3);
    tap(harness, SDL_SCANCODE_SPACE);
    harness.step(3);
    keep_screenshot(harness, "editor_after_painting");

    open_save_as(harness);
    auto* view = dynamic_cast<FileView*>(top_view(harness));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->mode(), FileView::SAVE);
    const fs::path saved_folder = harness.game().paths().user_puzzles_dir();
    EXPECT_TRUE(fs::is_directory(saved_folder));
    keep_screenshot(harness, "browser_save_mode");

    save_as(harness, "mine");
    const fs::path written = saved_folder / "mine.non";
    ASSERT_TRUE(fs::exists(written));
    std::ifstream in(written);
    const std::string content((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    // The painted cell is a clue of 1 in its row and its column.
    EXPECT_NE(content.find("\n1\n"), std::string::npos) << content;
    EXPECT_NE(dynamic_cast<PuzzleView*>(top_view(harness)), nullptr);

    // The second time the browser opens in the same folder, lists the file and asks.
    open_save_as(harness);
    view = dynamic_cast<FileView*>(top_view(harness));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(listed_names(*view), std::vector<std::string>{"mine.non"});
    save_as(harness, "mine");
    ASSERT_NE(dynamic_cast<MessageBoxView*>(top_view(harness)), nullptr);
    EXPECT_TRUE(harness.game().view_manager().dialog_shown());
    keep_screenshot(harness, "browser_overwrite_question");

    // "No" is the focused answer: the question goes and the browser stays as it was.
    tap(harness, SDL_SCANCODE_RETURN);
    harness.step(2);
    EXPECT_EQ(top_view(harness), view);
    EXPECT_EQ(view->file_name_box().text(), "mine");
}

TEST(FileBrowser, OpensAPuzzleWhoseStoredProgressHasAnotherSize) {
    FileView::forget_last_directories();
    Harness harness;
    ASSERT_TRUE(harness.step(3));
    tap(harness, SDL_SCANCODE_RETURN); // "Play"
    harness.step(2);
    tap(harness, SDL_SCANCODE_UP); // "starter"
    tap(harness, SDL_SCANCODE_RETURN);
    harness.step(20);
    auto* view = dynamic_cast<FileView*>(top_view(harness));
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

    tap(harness, SDL_SCANCODE_DOWN);
    tap(harness, SDL_SCANCODE_DOWN);
    tap(harness, SDL_SCANCODE_RETURN);
    harness.step(5);
    keep_screenshot(harness, "opened_with_foreign_progress");
    EXPECT_FALSE(harness.game().view_manager().dialog_shown());
    auto* puzzle = dynamic_cast<PuzzleView*>(top_view(harness));
    ASSERT_NE(puzzle, nullptr);
    EXPECT_EQ(puzzle->puzzle().width(), 8);
    EXPECT_EQ(puzzle->puzzle().height(), 8);
}

} // namespace

// The file browser as a player meets it: "Play" lists the default puzzles, and "Save As..."
// in the editor writes NAME.non into the saved-puzzles folder and asks before overwriting.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "harness.hpp"
#include "ui/file_selection_panel.hpp"
#include "ui/text_box.hpp"
#include "views/file_view.hpp"
#include "views/message_box_view.hpp"
#include "views/puzzle_view.hpp"
#include "views/view_manager.hpp"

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
    harness.step(30);
    ASSERT_NE(dynamic_cast<PuzzleView*>(top_view(harness)), nullptr);
    // Paint one cell somewhere in the grid.
    harness.push_click(530, 300);
    harness.step(3);

    open_save_as(harness);
    auto* view = dynamic_cast<FileView*>(top_view(harness));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->mode(), FileView::SAVE);
    const fs::path saved_folder = harness.game().paths().user_puzzles_dir();
    EXPECT_TRUE(fs::is_directory(saved_folder));
    keep_screenshot(harness, "browser_save_mode");

    save_as(harness, "mine");
    const fs::path written = saved_folder / "mine.non";
    EXPECT_TRUE(fs::exists(written));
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

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// One puzzle's road across two runs of the program: chosen in the browser, solved with the
// keyboard, its clear time shown, back in its folder, and after a restart on the same
// per-user folder the browser opens in the same folder and shows it completed, with its best
// time and its title no longer hidden.
#include "formats/text_helpers.hpp"
#include "harness.hpp"
#include "solution_cells.hpp"
#include "support/recording_renderer.hpp"
#include "ui/file_selection_panel.hpp"
#include "ui/puzzle_panel.hpp"
#include "views/file_view.hpp"
#include "views/menu_view.hpp"
#include "views/puzzle_view.hpp"
#include "views/victory_view.hpp"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// "Play" from the main menu, then the "starter" folder, the last of the default folders. A
// later run remembers the folder and opens the browser there.
FileView* browse_starter(Harness& harness, bool remembered = false) {
    harness.click_menu("Play");
    auto* view = harness.top<FileView>();
    if (view == nullptr) {
        return nullptr;
    }
    if (remembered) {
        harness.step(static_cast<int>(view->list().file_entries().size()) + 20);
        EXPECT_EQ(fs::path(view->current_directory()).filename(), "starter");
        return view;
    }
    EXPECT_EQ(fs::path(view->current_directory()),
              fs::absolute(harness.game().paths().puzzles_dir()));
    std::vector<std::string> folders;
    for (const FileEntry& entry : view->list().file_entries()) {
        folders.push_back(entry.name);
    }
    EXPECT_EQ(folders,
              (std::vector<std::string>{"classic", "colour", "generated", "large", "starter"}));
    harness.tap(SDL_SCANCODE_UP);
    harness.tap(SDL_SCANCODE_RETURN);
    // Summaries load one a frame.
    harness.step(static_cast<int>(view->list().file_entries().size()) + 20);
    EXPECT_EQ(fs::path(view->current_directory()).filename(), "starter");
    return view;
}

const FileEntry* entry_named(FileView& view, const std::string& name) {
    const auto& entries = view.list().file_entries();
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const FileEntry& entry) { return entry.name == name; });
    return found == entries.end() ? nullptr : &*found;
}

// The texts the view draws in one frame.
std::vector<std::string> drawn_texts(View& view) {
    RecordingRenderer recorder;
    view.draw(recorder);
    return recorder.texts();
}

bool contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

} // namespace

TEST(PuzzleRoad, SolvedPuzzleShowsCompletedWithItsBestTimeAfterARestart) {
    const fs::path user_folder = Harness::make_temporary_folder("tavlo-e2e-road");
    uint32_t clear_time = 0;
    {
        Harness harness(user_folder);
        FileView* view = browse_starter(harness);
        ASSERT_NE(view, nullptr);
        const FileEntry* heart = entry_named(*view, "heart.non");
        ASSERT_NE(heart, nullptr);
        ASSERT_NE(heart->summary, nullptr);
        ASSERT_NE(heart->progress, nullptr);
        EXPECT_EQ(heart->summary->title, "Heart");
        EXPECT_FALSE(heart->progress->completed);
        // Before a solve the title is a secret.
        const std::vector<std::string> before = drawn_texts(*view);
        EXPECT_TRUE(contains(before, "??? by Tavlo"));
        EXPECT_FALSE(contains(before, "Heart by Tavlo"));
        harness.keep_screenshot("road_1_browser_before");

        // Down to the heart, Return opens it.
        for (int i = 0; i < 20 && view->list().selected_name() != "heart.non"; ++i) {
            harness.tap(SDL_SCANCODE_DOWN);
        }
        ASSERT_EQ(view->list().selected_name(), "heart.non");
        harness.tap(SDL_SCANCODE_RETURN);
        harness.step(2);
        PuzzleView* player = harness.top<PuzzleView>();
        ASSERT_NE(player, nullptr);
        EXPECT_FALSE(player->is_editing());
        EXPECT_EQ(fs::path(player->path()).filename(), "heart.non");
        harness.step(60);

        const std::vector<Point> cells = solution_cells(player->puzzle());
        ASSERT_FALSE(cells.empty());
        harness.fill_with_keyboard(player->puzzle_panel(), cells);
        harness.step(3);
        VictoryView* victory = harness.top<VictoryView>();
        ASSERT_NE(victory, nullptr);
        clear_time = player->elapsed_time();
        EXPECT_GT(clear_time, 1000u);
        const std::string clear_text = "Clear time: " + format_time(clear_time, true);
        EXPECT_EQ(victory->times_text().rfind(clear_text, 0), 0u) << victory->times_text();
        EXPECT_TRUE(contains(drawn_texts(*victory), victory->times_text()));
        harness.keep_screenshot("road_2_victory");

        // "Back to folder" leads to the browser, on the heart.
        const Button& back = victory->back();
        EXPECT_EQ(back.caption(), "Back to folder");
        harness.click(back.x + back.width / 2, back.y + back.height / 2);
        harness.step(2);
        view = harness.top<FileView>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->list().selected_name(), "heart.non");
        EXPECT_EQ(harness.game().view_manager().views().size(), 2u);
    }

    {
        // The program again, on what the first run left in the per-user folder.
        Harness harness(user_folder);
        FileView* view = browse_starter(harness, true);
        ASSERT_NE(view, nullptr);
        const FileEntry* heart = entry_named(*view, "heart.non");
        ASSERT_NE(heart, nullptr);
        ASSERT_NE(heart->summary, nullptr);
        ASSERT_NE(heart->progress, nullptr);
        EXPECT_TRUE(heart->progress->completed);
        EXPECT_EQ(format_time(heart->progress->best_time, true), format_time(clear_time, true));

        const std::vector<std::string> after = drawn_texts(*view);
        EXPECT_TRUE(contains(after, "Heart by Tavlo"));
        const std::string times_sign = "\xC3\x97";
        const std::string completed_line =
            "7" + times_sign + "6    Completed: Yes    Best time: " + format_time(clear_time, true);
        EXPECT_TRUE(contains(after, completed_line)) << completed_line;
        // The puzzles not solved keep their secret.
        EXPECT_TRUE(contains(after, "??? by Tavlo"));
        harness.keep_screenshot("road_3_browser_after_restart");
    }
    fs::remove_all(user_folder);
}

// The four screens the AppStream metadata shows, drawn by the real program at 800 x 600:
// the main menu, a 40 x 30 puzzle half played, a colour puzzle in the editor and its
// analysis. With TAVLO_SCREENSHOTS set they are saved as menu, play, editor and analysis.png,
// the files of data/screenshots.
#include "harness.hpp"
#include "solution_cells.hpp"
#include "ui/puzzle_panel.hpp"
#include "views/analyze_view.hpp"
#include "views/menu_view.hpp"
#include "views/puzzle_view.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path puzzles = fs::path(TAVLO_BINARY_DIR) / "puzzles";

ViewManager& manager(Harness& harness) {
    return harness.game().view_manager();
}

// What a screenshot must at least show: more than a blank window.
void expect_drawn(Harness& harness, const char* screen) {
    EXPECT_GT(harness.non_white_pixels(), 800 * 600 / 10) << screen;
}

} // namespace

TEST(StoreScreenshotsEndToEnd, TheMenuAndAPuzzleInPlay) {
    Harness harness;
    // Long enough for the menu to slide in.
    harness.step(40);
    ASSERT_NE(harness.top<MenuView>(), nullptr);
    ASSERT_EQ(harness.top<MenuView>()->offset(), 0);
    expect_drawn(harness, "menu");
    harness.keep_screenshot("menu");

    manager(harness).set_action(ViewManager::OPEN_FILE, (puzzles / "large" / "whale.non").string());
    harness.step(3);
    auto* player = harness.top<PuzzleView>();
    ASSERT_NE(player, nullptr);
    // The top half of the picture, as a player halfway through has it.
    std::vector<Point> top_half;
    for (const Point& cell : solution_cells(player->puzzle())) {
        if (cell.y < player->puzzle().height() / 2) {
            top_half.push_back(cell);
        }
    }
    harness.fill_with_keyboard(player->puzzle_panel(), top_half);
    // The whole puzzle in the window, without the side bar, as a player of a large puzzle
    // has it.
    harness.tap(SDL_SCANCODE_TAB);
    harness.step(30);
    harness.tap(SDL_SCANCODE_F);
    harness.step(30);
    expect_drawn(harness, "play");
    harness.keep_screenshot("play");
}

TEST(StoreScreenshotsEndToEnd, AColourPuzzleInTheEditorAndItsAnalysis) {
    Harness harness;
    harness.step(3);
    manager(harness).set_action(ViewManager::EDIT_FILE, (puzzles / "colour" / "parrot.non").string());
    harness.step(2);
    harness.click_box_button("Yes");
    for (int frame = 0;
         frame < 500 && !(harness.top<PuzzleView>() && harness.top<PuzzleView>()->is_editing());
         ++frame) {
        harness.step();
        SDL_Delay(2);
    }
    auto* editor = harness.top<PuzzleView>();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->is_editing());
    harness.step(30);
    expect_drawn(harness, "editor");
    harness.keep_screenshot("editor");

    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.click_menu("Analyze...");
    auto* analyze = harness.top<AnalyzeView>();
    ASSERT_NE(analyze, nullptr);
    const Rect solve = analyze->analysis_panel().solve().rect();
    harness.click(solve.x + solve.width / 2, solve.y + solve.height / 2);
    for (int frame = 0; frame < 600 && analyze->analysis_panel().is_solving(); ++frame) {
        harness.step();
    }
    ASSERT_TRUE(analyze->analysis_panel().finished());
    harness.step(5);
    expect_drawn(harness, "analysis");
    harness.keep_screenshot("analysis");
}

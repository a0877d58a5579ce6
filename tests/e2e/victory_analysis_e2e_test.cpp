// SPDX-License-Identifier: GPL-3.0-or-later
// The two screens at the end of a puzzle's road: the victory screen after a solve, with the
// clear time and, the second time, a new record; and the analysis overlay, which finds both
// solutions of an ambiguous drawing without touching it.
#include "formats/text_helpers.hpp"
#include "harness.hpp"
#include "solution_cells.hpp"
#include "ui/file_selection_panel.hpp"
#include "ui/puzzle_panel.hpp"
#include "views/analyze_view.hpp"
#include "views/file_view.hpp"
#include "views/menu_view.hpp"
#include "views/puzzle_view.hpp"
#include "views/victory_view.hpp"
#include "views/view_manager.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const Color white{255, 255, 255};
const Color analysis_grey{192, 192, 192};

class EndOfTheRoad : public ::testing::Test {
protected:
    ViewManager& manager() { return harness.game().view_manager(); }

    // "Play", the "starter" folder, then its first puzzle, all with the keyboard.
    PuzzleView* open_first_starter_puzzle(bool folder_remembered) {
        harness.step(30);
        harness.tap(SDL_SCANCODE_RETURN); // "Play" is the main menu's first button
        harness.step(2);
        if (!folder_remembered) {
            harness.tap(SDL_SCANCODE_UP); // the last folder, "starter"
            harness.tap(SDL_SCANCODE_RETURN);
        }
        harness.step(20);
        harness.tap(SDL_SCANCODE_DOWN);
        harness.tap(SDL_SCANCODE_RETURN);
        harness.step(2);
        return harness.top<PuzzleView>();
    }

    Harness harness;
};

// Pixels inside rect, read from the last frame at once, that are neither white nor the
// colour around them: the picture's cells, or text.
int drawn_pixels(Harness& harness, Rect rect) {
    int frame_width = 0;
    int frame_height = 0;
    SDL_GetRendererOutputSize(harness.renderer(), &frame_width, &frame_height);
    std::vector<uint8_t> bytes(static_cast<size_t>(frame_width) * frame_height * 4);
    SDL_RenderReadPixels(harness.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, bytes.data(),
                         frame_width * 4);
    int count = 0;
    for (int y = rect.y + 1; y < rect.y + rect.height; ++y) {
        for (int x = rect.x + 1; x < rect.x + rect.width; ++x) {
            const uint8_t* pixel = &bytes[(static_cast<size_t>(y) * frame_width + x) * 4];
            const Color color(pixel[0], pixel[1], pixel[2]);
            if (!(color == white) && !(color == VictoryView::background)) {
                ++count;
            }
        }
    }
    return count;
}

} // namespace

TEST_F(EndOfTheRoad, SolvingShowsTheClearTimeAndLaterANewRecord) {
    PuzzleView* player = open_first_starter_puzzle(false);
    ASSERT_NE(player, nullptr);
    EXPECT_NE(player->path().find("starter"), std::string::npos) << player->path();
    harness.step(60);
    const std::vector<Point> cells = solution_cells(player->puzzle());
    ASSERT_FALSE(cells.empty());
    harness.fill_with_keyboard(player->puzzle_panel(), cells);
    harness.step(3);

    VictoryView* victory = harness.top<VictoryView>();
    ASSERT_NE(victory, nullptr);
    EXPECT_EQ(manager().puzzle_mode(), ViewManager::NO_PUZZLE);
    const uint32_t first_time = player->elapsed_time();
    EXPECT_GT(first_time, 1000u);
    EXPECT_EQ(victory->times_text(), "Clear time: " + format_time(first_time, true) +
                                         "    Best time: " + format_time(first_time, true));
    harness.keep_screenshot("victory_first_solve");
    EXPECT_EQ(harness.pixel(3, 3), VictoryView::background);
    // The finished picture is drawn, the button below it.
    const Rect picture = victory->preview_panel().rect();
    EXPECT_GT(picture.width, 100);
    EXPECT_GT(drawn_pixels(harness, picture), 0);
    const int times_top = picture.y + picture.height + 2;
    ASSERT_GT(victory->back().y, times_top);
    // The times between the picture and the button.
    EXPECT_GT(drawn_pixels(harness, {0, times_top, 800, victory->back().y - times_top}), 100);

    // Escape takes "Back to folder": the browser on the puzzle, without a question.
    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.step(2);
    FileView* browser = harness.top<FileView>();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->list().selected_name(), "arrow.nin");

    // Again from there, quicker this time: the stored best time is beaten.
    harness.tap(SDL_SCANCODE_RETURN);
    harness.step(2);
    player = harness.top<PuzzleView>();
    ASSERT_NE(player, nullptr);
    harness.fill_with_keyboard(player->puzzle_panel(), cells);
    harness.step(3);
    victory = harness.top<VictoryView>();
    ASSERT_NE(victory, nullptr);
    const uint32_t second_time = player->elapsed_time();
    ASSERT_LT(second_time, first_time);
    EXPECT_EQ(victory->times_text(), "Clear time: " + format_time(second_time, true) +
                                         "    Best time: " + format_time(second_time, true) +
                                         " (New record!)");
    harness.keep_screenshot("victory_new_record");

    // Return takes the first button, "Next puzzle": the next of the folder, unsolved.
    ASSERT_NE(victory->next(), nullptr);
    harness.tap(SDL_SCANCODE_RETURN);
    harness.step(2);
    player = harness.top<PuzzleView>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(std::filesystem::path(player->path()).filename(), "cat.non");
}

TEST_F(EndOfTheRoad, AnalyzeFindsBothSolutionsOfADiagonalPair) {
    harness.click_menu("Create");
    PuzzleView* editor = harness.top<PuzzleView>();
    ASSERT_NE(editor, nullptr);
    harness.step(60);
    // Two cells on a diagonal: the other diagonal has the same clues.
    harness.fill_with_keyboard(editor->puzzle_panel(), {{0, 0}, {1, 1}});
    harness.step(5);
    const std::vector<Cell> drawn = editor->puzzle().grid.cells();
    ASSERT_EQ(editor->puzzle().row_clues.at(0).at(0).length, 1);

    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.click_menu("Analyze...");
    AnalyzeView* analyze = harness.top<AnalyzeView>();
    ASSERT_NE(analyze, nullptr);
    harness.step(2);
    harness.keep_screenshot("analysis_ready");
    const AnalysisPanel& panel = analyze->analysis_panel();
    const Rect box = panel.rect();
    EXPECT_EQ(panel.status_lines().at(0), "Status: ready");
    EXPECT_EQ(harness.pixel(box.x + 4, box.y + box.height - 4), analysis_grey);
    // The puzzle screen stays visible around the overlay.
    EXPECT_NE(harness.pixel(box.x - 4, box.y + box.height / 2), analysis_grey);

    const Rect solve = panel.solve().rect();
    harness.click(solve.x + solve.width / 2, solve.y + solve.height / 2);
    for (int frame = 0; frame < 600 && !panel.finished(); ++frame) {
        harness.step();
    }
    ASSERT_TRUE(panel.finished());
    harness.step();
    harness.keep_screenshot("analysis_two_solutions");
    const std::vector<std::string> lines = panel.status_lines();
    EXPECT_EQ(lines.at(0), "Status: solved");
    EXPECT_EQ(lines.at(2), "Unique solution: No");
    EXPECT_EQ(lines.at(3), "Line solvable: No");
    EXPECT_EQ(lines.back(), "Found 2 solutions");

    // The thumbnail switches between the two diagonals once a second: its top-left cell is
    // filled in one of them only.
    const Rect thumbnail = panel.preview_panel().rect();
    const int side = thumbnail.width / editor->puzzle().width();
    const int left = thumbnail.x + thumbnail.width / 2 - editor->puzzle().width() * side / 2;
    const Point corner{left + side / 2, thumbnail.y + side / 2};
    const bool corner_filled = !(harness.pixel(corner.x, corner.y) == white);
    harness.step(63);
    EXPECT_NE(!(harness.pixel(corner.x, corner.y) == white), corner_filled);
    harness.keep_screenshot("analysis_second_solution");

    // Escape closes the overlay; the drawing under it is as it was.
    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.step(2);
    EXPECT_EQ(harness.top<PuzzleView>(), editor);
    EXPECT_EQ(editor->puzzle().grid.cells(), drawn);
}

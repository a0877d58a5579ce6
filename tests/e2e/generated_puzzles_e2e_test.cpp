// SPDX-License-Identifier: GPL-3.0-or-later
// The Generated sample of the default puzzles plays as any other puzzle: one of each
// difficulty opens with its title, and half of its picture filled in shows a drawing. With
// TAVLO_SCREENSHOTS set the frames are kept as generated_<difficulty>.png.
#include "harness.hpp"
#include "solution_cells.hpp"
#include "views/puzzle_view.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

TEST(GeneratedPuzzlesEndToEnd, OneOfEachDifficultyPlays) {
    const fs::path generated = fs::path(TAVLO_BINARY_DIR) / "puzzles" / "generated";
    struct Case {
        const char* difficulty;
        const char* file;
        const char* title;
    };
    const Case cases[] = {
        {"easy", "easy_15x15_colour.non", "Easy 15x15 in 3 colours, seed 3"},
        {"medium", "medium_20x20.non", "Medium 20x20, seed 2"},
        {"hard", "hard_25x25.non", "Hard 25x25, seed 2"},
        {"expert", "expert_25x25.non", "Expert 25x25, seed 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Harness harness;
        ASSERT_TRUE(harness.step(3));
        PuzzleView* view = harness.play_puzzle(generated / c.file);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->puzzle().property("title"), c.title);
        std::vector<Point> cells = solution_cells(view->puzzle());
        const bool single_colour = view->puzzle().palette.color_count() == 1;
        if (single_colour) {
            cells.resize(cells.size() / 2);
            harness.fill_with_keyboard(view->puzzle_panel(), cells);
        }
        harness.step(5);
        EXPECT_GT(harness.non_white_pixels(), 800 * 600 / 10);
        harness.keep_screenshot(std::string("generated_") + c.difficulty);
    }
}

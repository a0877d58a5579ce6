// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the clues of big puzzles through the real program: Fit shows every clue number, or
// the readout where the cells are too small for numbers, at every window size and scale.
#include "harness.hpp"
#include "scoped_variable.hpp"
#include "ui/puzzle_panel.hpp"
#include "ui/scrolling_panel.hpp"
#include "views/puzzle_view.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string line_clues(const std::vector<bool>& cells) {
    std::string text;
    int run = 0;
    for (std::size_t i = 0; i <= cells.size(); ++i) {
        if (i < cells.size() && cells[i]) {
            ++run;
            continue;
        }
        if (run > 0) {
            text += (text.empty() ? "" : ",") + std::to_string(run);
        }
        run = 0;
    }
    return text.empty() ? "0" : text;
}

// A puzzle of random cells, about half of them filled, so that long lines carry many clues.
fs::path write_random_puzzle(const fs::path& folder, int width, int height) {
    std::mt19937 random(static_cast<unsigned>(width * 1000 + height));
    std::bernoulli_distribution filled(0.55);
    std::vector<std::vector<bool>> cells(height, std::vector<bool>(width));
    for (auto& row : cells) {
        for (int x = 0; x < width; ++x) {
            row[x] = filled(random);
        }
    }
    const fs::path path =
        folder / ("random-" + std::to_string(width) + "x" + std::to_string(height) + ".non");
    std::ofstream out(path);
    out << "title \"Random\"\nwidth " << width << "\nheight " << height << "\nrows\n";
    for (const auto& row : cells) {
        out << line_clues(row) << "\n";
    }
    out << "columns\n";
    for (int x = 0; x < width; ++x) {
        std::vector<bool> column(height);
        for (int y = 0; y < height; ++y) {
            column[y] = cells[y][x];
        }
        out << line_clues(column) << "\n";
    }
    return path;
}

// The part of the puzzle area that the scrollbars leave free.
Rect seen_area(const PuzzleView& view) {
    const ScrollingPanel& area = view.puzzle_area();
    Rect seen = area.rect();
    if (area.horizontal_bar_shown()) {
        seen.height -= area.bar_thickness();
    }
    if (area.vertical_bar_shown()) {
        seen.width -= area.bar_thickness();
    }
    return seen;
}

bool inside(Rect inner, Rect outer) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

struct Window {
    int width;
    int height;
    const char* scale;
};

class ClueReading : public testing::TestWithParam<Window> {
protected:
    void SetUp() override { folder = Harness::make_temporary_folder("tavlo-e2e-clues"); }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    fs::path folder;
};

// After F the whole panel, clues and grid, lies in the area; where the cells are below a
// readable size, the grid alone does and the readout names the clues.
TEST_P(ClueReading, FitShowsEveryClueOrTheReadout) {
    const Window window = GetParam();
    ScopedVariable scale{"TAVLO_SCALE", window.scale};
    for (const auto& [columns, rows] : {std::pair{20, 20}, {55, 60}, {99, 59}}) {
        Harness harness;
        harness.push_resize(window.width, window.height);
        harness.step(2);
        PuzzleView* view = harness.play_puzzle(write_random_puzzle(folder, columns, rows));
        ASSERT_NE(view, nullptr);
        harness.tap(SDL_SCANCODE_F);
        harness.step(30);
        const std::string name = std::to_string(columns) + "x" + std::to_string(rows) + "_at_" +
                                 std::to_string(window.width) + "x" +
                                 std::to_string(window.height) + "_scale" + window.scale;
        SCOPED_TRACE(name);
        harness.keep_screenshot("clues_" + name);
        const PuzzlePanel& panel = view->puzzle_panel();
        const Rect seen = seen_area(*view);
        const Rect grid{panel.grid_left(), panel.grid_top(), columns * (panel.cell_size() + 1) + 1,
                        rows * (panel.cell_size() + 1) + 1};
        EXPECT_TRUE(inside(grid, seen)) << "the whole grid fits";
        if (panel.clues_readable()) {
            EXPECT_TRUE(inside(panel.rect(), seen)) << "every clue number is in view";
        } else {
            EXPECT_TRUE(panel.readout_shown());
        }
    }
}

// Zoomed in, the pinned row clues of a long row are cut at the area's edge: an arrow stands
// where the first numbers were, and hovering the row's clues shows them all.
TEST(ClueReadingZoomed, CutCluesShowAnArrowAndTheWholeLineOnHover) {
    const fs::path folder = Harness::make_temporary_folder("tavlo-e2e-clues");
    Harness harness;
    PuzzleView* view = harness.play_puzzle(write_random_puzzle(folder, 99, 59));
    ASSERT_NE(view, nullptr);
    PuzzlePanel& panel = view->puzzle_panel();
    panel.zoom_to(20, {0, 0});
    harness.tap(SDL_SCANCODE_F);
    harness.step(2);
    panel.zoom_to(20, {0, 0});
    harness.step(2);
    const Rect area = view->puzzle_area().rect();
    panel.show_grid_corner_at(area);
    harness.step(2);
    ASSERT_TRUE(panel.clues_readable());
    ASSERT_GT(panel.grid_left() - area.x, 0);
    ASSERT_LT(panel.grid_left() - area.x, area.width / 2) << "the row clues are pinned";

    const int row = 5;
    const Rect cell = panel.cell_rect(0, row);
    const Rect row_start{area.x, cell.y, panel.cell_size(), cell.height};
    const Color cue{70, 70, 70};
    EXPECT_GT(harness.pixels_where(row_start, [&](const Color& c) { return c == cue; }), 10)
        << "an arrow where the first numbers are cut off";

    const Color box{255, 255, 230};
    const auto boxed = [&](const Color& c) { return c == box; };
    const Point over_grid = panel.cell_centre(3, row);
    harness.push_motion(over_grid.x, over_grid.y);
    harness.step(2);
    EXPECT_EQ(harness.pixels_where(area, boxed), 0) << "no box with the pointer over the grid";
    harness.push_motion(area.x + 40, cell.y + cell.height / 2);
    harness.step(2);
    harness.keep_screenshot("clues_cut_row_hovered");
    EXPECT_GT(harness.pixels_where(area, boxed), 1000) << "the row's whole clue list";
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

// In cells too small for numbers, the readout shows a colour puzzle's clues on swatches of
// their colours, so that the colours are not lost either.
TEST(ClueReadingZoomed, TheReadoutOfAColourPuzzleShowsTheColours) {
    Harness harness;
    PuzzleView* view =
        harness.play_puzzle(fs::path(TAVLO_BINARY_DIR) / "puzzles" / "colour" / "parrot.non");
    ASSERT_NE(view, nullptr);
    PuzzlePanel& panel = view->puzzle_panel();
    panel.zoom_to(8, {0, 0});
    harness.step(2);
    ASSERT_TRUE(panel.readout_shown());
    const Point cell = panel.cell_centre(5, 3);
    harness.push_motion(cell.x, cell.y);
    harness.step(2);
    const Rect area = view->puzzle_area().rect();
    const Rect above{area.x, area.y, area.width, panel.grid_top() - area.y};
    const auto saturated = [](const Color& c) {
        return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 100;
    };
    EXPECT_GT(harness.pixels_where(above, saturated), 100) << "coloured swatches";
}

INSTANTIATE_TEST_SUITE_P(Windows, ClueReading,
                         testing::Values(Window{800, 600, "1"}, Window{1280, 800, "1"},
                                         Window{1920, 1080, "1"}, Window{1600, 1200, "2"}),
                         [](const testing::TestParamInfo<Window>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height) + "_scale" + info.param.scale;
                         });

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// An author finds where a drawing needs another clue: the analysis says "No" and marks the
// cells where two solutions differ, and the editor keeps the marks and the verdict until the
// drawing changes.
#include "harness.hpp"
#include "ui/cell_mark.hpp"
#include "ui/puzzle_panel.hpp"
#include "ui/side_bar.hpp"
#include "views/analyze_view.hpp"
#include "views/puzzle_view.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace {

// The top-left pixel of a cell of the grid on screen, where its mark's frame runs.
Point cell_corner(const PuzzlePanel& panel, int column, int row) {
    const Rect square = panel.cell_rect(column, row);
    return {square.x, square.y};
}

// From the editor: the editing menu's "Analyze...", then its solve button.
AnalyzeView* start_analysis(Harness& harness) {
    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.click_menu("Analyze...");
    AnalyzeView* analyze = harness.top<AnalyzeView>();
    if (analyze != nullptr) {
        const Rect solve = analyze->analysis_panel().solve().rect();
        harness.click(solve.x + solve.width / 2, solve.y + solve.height / 2);
    }
    return analyze;
}

} // namespace

TEST(AnalysisVerdictEndToEnd, TheEditorMarksWhereTwoSolutionsDifferUntilTheDrawingChanges) {
    Harness harness;
    harness.click_menu("Create");
    PuzzleView* editor = harness.top<PuzzleView>();
    ASSERT_NE(editor, nullptr);
    harness.step(60);
    // A diagonal pair, which the other diagonal matches, and a bar that only fits one way.
    harness.fill_with_keyboard(editor->puzzle_panel(),
                               {{0, 0}, {1, 1}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}});
    harness.step(5);

    AnalyzeView* analyze = start_analysis(harness);
    ASSERT_NE(analyze, nullptr);
    const AnalysisPanel& panel = analyze->analysis_panel();
    for (int frame = 0; frame < 600 && panel.is_solving(); ++frame) {
        harness.step();
    }
    ASSERT_TRUE(panel.finished());
    EXPECT_EQ(panel.status_lines().at(2), "Unique solution: No");
    EXPECT_EQ(panel.status_lines().back(), "Found 2 solutions");
    harness.step();
    harness.keep_screenshot("analysis_marked_thumbnail");

    // The four cells of the two diagonals are marked on the thumbnail, the bar is not.
    const Rect thumbnail = panel.preview_panel().rect();
    const int side = thumbnail.width / 10;
    const int left = thumbnail.x + thumbnail.width / 2 - 10 * side / 2;
    EXPECT_EQ(harness.pixel(left + side, thumbnail.y + side), cell_mark_color);
    EXPECT_NE(harness.pixel(left + 3 * side, thumbnail.y + 5 * side), cell_mark_color);

    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.step(2);
    ASSERT_EQ(harness.top<PuzzleView>(), editor);
    harness.keep_screenshot("editor_with_marks");
    EXPECT_EQ(editor->info_panel().verdict_text(), "Not unique");
    const PuzzlePanel& grid = editor->puzzle_panel();
    for (const Point& cell : std::vector<Point>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
        const Point corner = cell_corner(grid, cell.x, cell.y);
        EXPECT_EQ(harness.pixel(corner.x, corner.y), cell_mark_color) << cell.x << "," << cell.y;
    }
    const Point unmarked = cell_corner(grid, 3, 5);
    EXPECT_NE(harness.pixel(unmarked.x, unmarked.y), cell_mark_color);

    // A new cell is a new drawing: the verdict and the marks go.
    harness.fill_with_keyboard(editor->puzzle_panel(), {{9, 9}});
    harness.step(3);
    EXPECT_EQ(editor->info_panel().verdict_text(), "");
    const Point was_marked = cell_corner(grid, 1, 0);
    EXPECT_NE(harness.pixel(was_marked.x, was_marked.y), cell_mark_color);
    harness.keep_screenshot("editor_marks_cleared");
}

TEST(AnalysisVerdictEndToEnd, CountingPausesAtAThousandSolutionsWithAButtonToCountOn) {
    Harness harness;
    harness.click_menu("Create");
    PuzzleView* editor = harness.top<PuzzleView>();
    ASSERT_NE(editor, nullptr);
    harness.step(60);
    // One cell in each of seven rows and columns: 5,040 solutions.
    std::vector<Point> diagonal;
    for (int i = 0; i < 7; ++i) {
        diagonal.push_back({i, i});
    }
    harness.fill_with_keyboard(editor->puzzle_panel(), diagonal);
    harness.step(5);

    AnalyzeView* analyze = start_analysis(harness);
    ASSERT_NE(analyze, nullptr);
    const AnalysisPanel& panel = analyze->analysis_panel();
    // "No" as soon as two solutions are known, while the count goes on.
    for (int frame = 0; frame < 600 && !panel.finished(); ++frame) {
        harness.step();
    }
    ASSERT_TRUE(panel.finished());
    EXPECT_EQ(panel.status_lines().at(2), "Unique solution: No");
    for (int frame = 0; frame < 6000 && panel.is_solving(); ++frame) {
        harness.step();
    }
    ASSERT_TRUE(panel.is_paused());
    harness.step();
    harness.keep_screenshot("analysis_paused_at_limit");
    EXPECT_EQ(panel.status_lines().at(0), "Status: paused");
    EXPECT_EQ(panel.status_lines().back(), "Found 1,000+ solutions");
    EXPECT_EQ(panel.solve().caption(), "Count on");

    const Rect count_on = panel.solve().rect();
    harness.click(count_on.x + count_on.width / 2, count_on.y + count_on.height / 2);
    for (int frame = 0; frame < 6000 && panel.is_solving(); ++frame) {
        harness.step();
    }
    EXPECT_EQ(panel.status_lines().back(), "Found 5,040 solutions");
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/puzzle_format.hpp"
#include "formats/text_helpers.hpp"
#include "model/puzzle.hpp"
#include "paths/paths.hpp"
#include "support/fake_font.hpp"
#include "support/fake_video_system.hpp"
#include "support/recording_renderer.hpp"
#include "support/scripted_input.hpp"
#include "views/analysis_panel.hpp"
#include "views/analyze_view.hpp"
#include "views/menu_view.hpp"
#include "views/puzzle_view.hpp"
#include "views/view_manager.hpp"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

Puzzle read_non(const std::string& text) {
    std::istringstream in(text);
    Puzzle puzzle;
    read_puzzle(in, puzzle, PuzzleFormat::NON);
    return puzzle;
}

// Solved by line deduction alone: XX / X.
const char* line_solvable = "width 2\nheight 2\nrows\n2\n1\ncolumns\n2\n1\n";
// The two diagonals.
const char* two_solutions = "width 2\nheight 2\nrows\n1\n1\ncolumns\n1\n1\n";
// A full row above an empty one, with empty columns.
const char* contradictory = "width 2\nheight 2\nrows\n2\n0\ncolumns\n0\n0\n";

// The 24-point font of the view: 12 x 24 glyphs, so the buttons are 150 x 40.
class AnalysisPanelTest : public ::testing::Test {
protected:
    std::unique_ptr<AnalysisPanel> make(const Puzzle& puzzle) {
        auto panel = std::make_unique<AnalysisPanel>(&font, puzzle);
        panel->set_close_callback([this] { closes += 1; });
        return panel;
    }
    // One frame in which exactly these keys go down (and nothing else is held but shift).
    void frame(AnalysisPanel& panel, std::vector<Key> keys = {}, uint32_t elapsed_ms = 100,
               bool shift = false) {
        input = ScriptedInput{};
        if (shift) {
            input.press(KEY_LEFT_SHIFT);
        }
        for (Key key : keys) {
            input.press(key);
        }
        panel.update(elapsed_ms, input);
    }
    // Presses "Solve" from the keyboard and runs frames until the analysis, which runs on a
    // worker thread, is over; frames come a millisecond apart, as a frame loop would leave it
    // time.
    int solve(AnalysisPanel& panel) {
        frame(panel, {KEY_TAB, KEY_RETURN});
        int frames = 0;
        while (panel.is_solving() && frames < 10000) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            frame(panel);
            frames += 1;
        }
        return frames;
    }
    std::string focus(const AnalysisPanel& panel) const {
        std::string result;
        if (panel.solve().has_focus()) {
            result += "Solve";
        }
        if (panel.close().has_focus()) {
            result += "Close";
        }
        return result.empty() ? "none" : result;
    }

    FakeFont font{12, 24};
    ScriptedInput input;
    RecordingRenderer renderer;
    int closes = 0;
};

TEST_F(AnalysisPanelTest, ReadyUntilSolveWithAWhiteThumbnailOfAClearedCopy) {
    Puzzle puzzle = read_non(line_solvable);
    puzzle.set_filled(0, 0, Color{0, 0, 0});
    auto panel = make(puzzle);
    frame(*panel);
    EXPECT_EQ(panel->status_lines(),
              (Lines{"Status: ready", "Time: 00:00.0", "Unique solution: ?", "Line solvable: ?"}));
    EXPECT_EQ(focus(*panel), "none");
    for (const Cell& cell : panel->analysed_copy().grid.cells()) {
        EXPECT_EQ(cell.state, CellState::UNKNOWN);
    }

    panel->draw(renderer);
    const Rect box = panel->rect();
    const std::vector<DrawCall> fills = renderer.of_kind(DrawCall::FILL_RECT);
    ASSERT_GE(fills.size(), 2u);
    EXPECT_EQ(fills[0].rect, box);
    EXPECT_EQ(fills[0].color, (Color{192, 192, 192}));
    // The thumbnail's white background and nothing drawn on it.
    EXPECT_EQ(fills[1].rect, panel->preview_panel().rect());
    EXPECT_EQ(fills[1].color, (Color{255, 255, 255}));
    ASSERT_NE(renderer.find_text("Status: ready"), nullptr);
    EXPECT_EQ(renderer.find_text("Status: ready")->from, (Point{box.x + 16, box.y + 16}));
    EXPECT_EQ(renderer.find_text("Time: 00:00.0")->from, (Point{box.x + 16, box.y + 16 + 32}));
    EXPECT_EQ(renderer.find_text("Line solvable: ?")->from, (Point{box.x + 16, box.y + 16 + 96}));
}

TEST_F(AnalysisPanelTest, StateLinesOnceTheSearchIsOver) {
    struct Case {
        const char* name;
        const char* puzzle;
        Lines expected_after_time;
    };
    const Case cases[] = {
        {"line solvable",
         line_solvable,
         {"Unique solution: Yes", "Line solvable: Yes", "Found 1 solution"}},
        {"two solutions",
         two_solutions,
         {"Unique solution: No", "Line solvable: No", "Search depth: 1", "Found 2 solutions"}},
        {"contradictory",
         contradictory,
         {"Unique solution: No", "Line solvable: No", "No solution"}},
    };
    for (const Case& c : cases) {
        const Puzzle puzzle = read_non(c.puzzle);
        auto panel = make(puzzle);
        const int frames = solve(*panel);
        ASSERT_FALSE(panel->is_solving()) << c.name;
        Lines expected{"Status: solved", "Time: " + format_time(100u * frames, true)};
        expected.insert(expected.end(), c.expected_after_time.begin(), c.expected_after_time.end());
        EXPECT_EQ(panel->status_lines(), expected) << c.name;
        EXPECT_EQ(panel->solve_time_ms(), 100u * frames) << c.name;
        // The puzzle handed in is never touched.
        EXPECT_EQ(puzzle.grid.cells(), read_non(c.puzzle).grid.cells()) << c.name;
    }
}

TEST_F(AnalysisPanelTest, StatusShowsSolvingWhileTheSearchRuns) {
    auto panel = make(read_non(two_solutions));
    frame(*panel, {KEY_TAB, KEY_RETURN});
    ASSERT_TRUE(panel->is_solving());
    EXPECT_EQ(panel->status_lines().at(0), "Status: solving");
    EXPECT_EQ(panel->solve_time_ms(), 0u); // the frame that pressed the button
    frame(*panel);
    EXPECT_EQ(panel->solve_time_ms(), 100u);
}

TEST_F(AnalysisPanelTest, SolveAgainAfterTheSearchOnlyAddsOneFrame) {
    auto panel = make(read_non(two_solutions));
    solve(*panel);
    const Lines before = panel->status_lines();
    const uint32_t time_before = panel->solve_time_ms();
    frame(*panel, {KEY_RETURN}, 250); // "Solve" still has the focus
    frame(*panel, {}, 250);
    frame(*panel, {}, 250);
    EXPECT_FALSE(panel->is_solving());
    EXPECT_EQ(panel->solve_time_ms(), time_before + 250);
    Lines after = panel->status_lines();
    after[1] = before[1];
    EXPECT_EQ(after, before);
}

TEST_F(AnalysisPanelTest, APuzzleThatAlreadyCountsAsSolvedIsNotSearched) {
    Puzzle puzzle = read_non(line_solvable);
    puzzle.solved_rows = {0, 1};
    puzzle.solved_columns = {0, 1};
    auto panel = make(puzzle);
    frame(*panel, {KEY_TAB, KEY_RETURN});
    frame(*panel);
    EXPECT_FALSE(panel->is_solving());
    EXPECT_EQ(panel->status_lines().at(0), "Status: ready");
}

TEST_F(AnalysisPanelTest, ThumbnailCyclesThroughTheSolutionsEverySecond) {
    auto panel = make(read_non(two_solutions));
    solve(*panel);
    const auto& solutions = panel->solutions();
    ASSERT_EQ(solutions.size(), 2u);
    const auto shows = [&panel](const GridSnapshot& snapshot) {
        return snapshot == panel->analysed_copy().grid.snapshot();
    };
    // The frame that ended the search already counted 100 ms of the first second.
    EXPECT_TRUE(shows(solutions[0]));
    for (int i = 0; i < 8; ++i) {
        frame(*panel);
    }
    EXPECT_TRUE(shows(solutions[0]));
    frame(*panel);
    EXPECT_TRUE(shows(solutions[1]));
    for (int i = 0; i < 10; ++i) {
        frame(*panel);
    }
    EXPECT_TRUE(shows(solutions[0]));
}

TEST_F(AnalysisPanelTest, FocusMovesBetweenTheTwoButtons) {
    struct Case {
        const char* from;
        std::vector<Key> keys; // pressed in one frame
        bool shift;
        const char* expected;
    };
    const Case cases[] = {
        {"none", {KEY_TAB}, false, "Solve"},
        {"none", {KEY_TAB}, true, "Close"},
        {"none", {KEY_LEFT}, false, "Close"},
        {"none", {KEY_UP}, false, "Close"},
        {"none", {KEY_KP_4}, false, "Close"},
        {"none", {KEY_KP_8}, false, "Close"},
        {"none", {KEY_RIGHT}, false, "Solve"},
        {"none", {KEY_DOWN}, false, "Solve"},
        {"none", {KEY_KP_6}, false, "Solve"},
        {"none", {KEY_KP_2}, false, "Solve"},
        {"Solve", {KEY_TAB}, false, "Close"},
        {"Solve", {KEY_TAB}, true, "Close"},
        {"Solve", {KEY_LEFT}, false, "Close"},
        {"Solve", {KEY_DOWN}, false, "Close"},
        {"Close", {KEY_TAB}, false, "Solve"},
        {"Close", {KEY_TAB}, true, "Solve"},
        {"Close", {KEY_UP}, false, "Solve"},
        {"Close", {KEY_RIGHT}, false, "Solve"},
        // Several keys of one direction move once.
        {"none", {KEY_LEFT, KEY_UP, KEY_KP_4}, false, "Close"},
        // Previous, then next, in the same frame.
        {"none", {KEY_LEFT, KEY_RIGHT}, false, "Solve"},
        {"Solve", {KEY_UP, KEY_DOWN}, false, "Solve"},
    };
    for (const Case& c : cases) {
        auto panel = make(read_non(line_solvable));
        if (std::string(c.from) != "none") {
            // Tab from none focuses Solve; a second Tab moves to Close.
            frame(*panel, {KEY_TAB});
            if (std::string(c.from) == "Close") {
                frame(*panel, {KEY_TAB});
            }
            ASSERT_EQ(focus(*panel), c.from);
        }
        frame(*panel, c.keys, 16, c.shift);
        EXPECT_EQ(focus(*panel), c.expected)
            << "from " << c.from << " key " << c.keys[0] << (c.shift ? " with shift" : "");
    }
}

TEST_F(AnalysisPanelTest, ReturnOnCloseCallsTheCloseCallback) {
    auto panel = make(read_non(two_solutions));
    frame(*panel, {KEY_LEFT, KEY_RETURN}); // from no focus, previous is "Close"
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(panel->is_solving());
}

TEST_F(AnalysisPanelTest, LayoutFromTheSampleLinesAndTheThumbnail) {
    // Widest sample "Found 100,000+ solutions": 288 + 32 = 320 for the text column; the
    // text needs 6 x 24 + 80 = 224, less than the square thumbnail's 256 + 32.
    auto square = make(read_non(two_solutions));
    EXPECT_EQ(square->rect(), (Rect{0, 0, 592, 288 + 40 + 16}));
    EXPECT_EQ(square->preview_panel().rect(), (Rect{320, 16, 256, 256}));
    EXPECT_EQ(square->solve().rect(), (Rect{296 - 158, 288, 150, 40}));
    EXPECT_EQ(square->close().rect(), (Rect{296 + 8, 288, 150, 40}));

    // A wide puzzle: a flat thumbnail, and the text decides the height.
    const Puzzle wide =
        read_non("width 8\nheight 2\nrows\n0\n0\ncolumns\n0\n0\n0\n0\n0\n0\n0\n0\n");
    auto flat = make(wide);
    EXPECT_EQ(flat->preview_panel().rect(), (Rect{320, 16, 256, 64}));
    EXPECT_EQ(flat->rect(), (Rect{0, 0, 592, 224 + 40 + 16}));

    // A tall one is capped at 256, and one without columns does not divide by zero.
    auto tall = make(read_non("width 1\nheight 3\nrows\n0\n0\n0\ncolumns\n0\n"));
    EXPECT_EQ(tall->preview_panel().height, 256);
    Puzzle empty;
    auto none = make(empty);
    EXPECT_EQ(none->preview_panel().height, 256);

    square->set_position(100, 50);
    EXPECT_EQ(square->preview_panel().rect(), (Rect{420, 66, 256, 256}));
    EXPECT_EQ(square->close().rect(), (Rect{404, 338, 150, 40}));
}

class AnalyzeViewTest : public ::testing::Test {
protected:
    AnalyzeViewTest() {
        paths.data_dir = "/data";
        paths.user_dir = "/user";
    }

    FakeVideoSystem video;
    RecordingRenderer renderer;
    Paths paths;
    ViewManager manager{&video, &renderer, &paths, 800, 600};
    ScriptedInput input;
    Puzzle puzzle = read_non(two_solutions);
};

TEST_F(AnalyzeViewTest, CentredOverlayThatKeepsItsSize) {
    AnalyzeView view(&manager, &puzzle);
    EXPECT_TRUE(view.is_overlay());
    EXPECT_EQ(video.loaded_fonts.back(),
              (std::pair<std::string, int>{"/data/fonts/FreeSans.ttf", 24}));
    for (const auto& [window_width, window_height] :
         std::vector<std::pair<int, int>>{{800, 600}, {1001, 701}, {300, 200}}) {
        view.resize(window_width, window_height);
        const AnalysisPanel& panel = view.analysis_panel();
        EXPECT_EQ(panel.rect(), (Rect{window_width / 2 - 296, window_height / 2 - 172, 592, 344}));
        EXPECT_EQ(panel.preview_panel().rect().x, panel.x + 320);
        EXPECT_EQ(panel.solve().rect().y, panel.y + 288);
    }

    // Only the box: no backdrop over the puzzle screen.
    view.resize(800, 600);
    view.draw(renderer);
    EXPECT_EQ(renderer.of_kind(DrawCall::FILL_RECT).at(0).rect, view.analysis_panel().rect());
}

TEST_F(AnalyzeViewTest, EscapeClosesEvenInTheMiddleOfASearch) {
    // Eight single cells in eight rows and columns: 40320 solutions.
    puzzle = read_non(
        "width 8\nheight 8\nrows\n1\n1\n1\n1\n1\n1\n1\n1\ncolumns\n1\n1\n1\n1\n1\n1\n1\n1\n");
    const Puzzle before = puzzle;
    AnalyzeView view(&manager, &puzzle);
    view.resize(800, 600);
    const auto frame = [&](std::vector<Key> keys) {
        input = ScriptedInput{};
        for (Key key : keys) {
            input.press(key);
        }
        view.update(16, input);
    };
    // The analysis runs on a worker thread; whether it is still running now or not, Escape
    // closes the overlay and the puzzle on screen stays as it was.
    frame({KEY_TAB, KEY_RETURN});
    frame({});
    EXPECT_EQ(manager.pending_action(), ViewManager::NONE);

    frame({KEY_ESCAPE});
    EXPECT_EQ(manager.pending_action(), ViewManager::CLOSE_VIEW);
    EXPECT_EQ(puzzle.grid.cells(), before.grid.cells());

    // "Close" asks for the same.
    manager.set_action(ViewManager::NONE);
    frame({KEY_TAB});
    frame({KEY_RETURN});
    EXPECT_EQ(manager.pending_action(), ViewManager::CLOSE_VIEW);
}

TEST_F(AnalyzeViewTest, AnalyzeFromTheEditingMenuCoversThePuzzleView) {
    auto puzzle_view = std::make_shared<PuzzleView>(&manager);
    manager.push(puzzle_view);
    manager.push(std::make_shared<MenuView>(&manager, MenuView::EDITING));

    manager.set_action(ViewManager::ANALYZE);
    input.next_frame();
    manager.update(16, input);
    ASSERT_EQ(manager.views().size(), 2u);
    auto* analyze = dynamic_cast<AnalyzeView*>(manager.views().back().get());
    ASSERT_NE(analyze, nullptr);
    EXPECT_EQ(analyze->analysed_puzzle(), &puzzle_view->puzzle());
    EXPECT_EQ(analyze->analysis_panel().x, 400 - 296);

    // Over anything but a puzzle view nothing is pushed.
    manager.set_action(ViewManager::ANALYZE);
    input.next_frame();
    manager.update(16, input);
    EXPECT_EQ(manager.views().size(), 2u);
}

} // namespace

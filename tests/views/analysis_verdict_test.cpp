// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis answers as soon as it knows: "No" at the second solution, a pause at the
// solution limit with "Count on", the cells where two solutions differ, and the verdict
// handed to the editor.
#include "formats/puzzle_format.hpp"
#include "model/puzzle.hpp"
#include "solver/puzzle_analysis.hpp"
#include "support/fake_font.hpp"
#include "support/recording_renderer.hpp"
#include "support/scripted_input.hpp"
#include "views/analysis_panel.hpp"
#include "views/analysis_verdict.hpp"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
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

// One filled cell in every row and every column of an n x n grid: n! solutions.
Puzzle permutations(int n) {
    std::string text = "width " + std::to_string(n) + "\nheight " + std::to_string(n) + "\nrows\n";
    for (int i = 0; i < n; ++i) {
        text += "1\n";
    }
    text += "columns\n";
    for (int i = 0; i < n; ++i) {
        text += "1\n";
    }
    return read_non(text);
}

class AnalysisVerdictTest : public ::testing::Test {
protected:
    std::unique_ptr<AnalysisPanel> make(const Puzzle& puzzle) {
        auto panel = std::make_unique<AnalysisPanel>(&font, puzzle);
        panel->set_verdict_callback([this](const AnalysisVerdict& verdict) {
            verdicts += 1;
            last = verdict;
        });
        return panel;
    }
    void frame(AnalysisPanel& panel, std::vector<Key> keys = {}) {
        input = ScriptedInput{};
        for (Key key : keys) {
            input.press(key);
        }
        panel.update(16, input);
    }
    // Runs frames while the panel searches and the condition does not hold yet.
    // The analysis runs on a worker thread: frames come a millisecond apart.
    template <typename Condition>
    void run_while_solving(AnalysisPanel& panel, Condition done, int frame_limit = 20000) {
        for (int i = 0; i < frame_limit && panel.is_solving() && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            frame(panel);
        }
    }
    static std::string line(const AnalysisPanel& panel, std::size_t index) {
        const Lines lines = panel.status_lines();
        return index < lines.size() ? lines[index] : "";
    }

    FakeFont font{12, 24};
    ScriptedInput input;
    int verdicts = 0;
    std::optional<AnalysisVerdict> last;
};

} // namespace

TEST(AnalysisVerdictText, CellsThatDifferAndGroupedCounts) {
    PuzzleGrid first(3, 2);
    PuzzleGrid second(3, 2);
    first.set(0, 0, Cell{CellState::FILLED, Color{}});
    second.set(2, 1, Cell{CellState::FILLED, Color{}});
    // A filled cell in another colour differs too.
    first.set(1, 1, Cell{CellState::FILLED, Color{}});
    second.set(1, 1, Cell{CellState::FILLED, Color{255, 0, 0}});
    EXPECT_EQ(differing_cells(first.snapshot(), second.snapshot()),
              (std::vector<Point>{{0, 0}, {1, 1}, {2, 1}}));
    EXPECT_TRUE(differing_cells(first.snapshot(), PuzzleGrid(2, 3).snapshot()).empty());

    const std::pair<std::size_t, const char*> counts[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {123456, "123,456"}, {1234567, "1,234,567"}};
    for (const auto& [count, text] : counts) {
        EXPECT_EQ(grouped_count(count), text);
    }
}

TEST(AnalysisVerdictOf, WhatTheResultOfTwoSolutionsSays) {
    AnalysisResult unique;
    unique.settled = true;
    unique.exhausted = true;
    unique.solutions = 1;
    unique.first_solutions = {PuzzleGrid(2, 1).snapshot()};
    unique.line_solvable = false;
    EXPECT_EQ(verdict_of(unique)->kind, AnalysisVerdict::NEEDS_GUESSING);
    unique.line_solvable = true;
    EXPECT_EQ(verdict_of(unique)->kind, AnalysisVerdict::UNIQUE);
    // The SAT engine does not say whether guessing was needed.
    unique.line_solvable.reset();
    EXPECT_EQ(verdict_of(unique)->kind, AnalysisVerdict::UNIQUE);

    AnalysisResult unknown;
    unknown.stopped = StopReason::TIMEOUT;
    unknown.solutions = 1;
    unknown.first_solutions = unique.first_solutions;
    EXPECT_FALSE(verdict_of(unknown));
    AnalysisResult failed;
    failed.error = "The puzzle is too large to analyse.";
    EXPECT_FALSE(verdict_of(failed));
}

TEST_F(AnalysisVerdictTest, VerdictOfAFinishedSearch) {
    struct Case {
        const char* name;
        Puzzle puzzle;
        AnalysisVerdict::Kind kind;
        std::vector<Point> differing;
    };
    const Case cases[] = {
        {"line solvable",
         read_non("width 2\nheight 2\nrows\n2\n1\ncolumns\n2\n1\n"),
         AnalysisVerdict::UNIQUE,
         {}},
        {"two diagonals",
         permutations(2),
         AnalysisVerdict::NOT_UNIQUE,
         {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {"contradictory",
         read_non("width 2\nheight 2\nrows\n2\n0\ncolumns\n0\n0\n"),
         AnalysisVerdict::NO_SOLUTION,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        verdicts = 0;
        last.reset();
        auto panel = make(c.puzzle);
        frame(*panel, {KEY_TAB, KEY_RETURN});
        run_while_solving(*panel, [] { return false; });
        ASSERT_EQ(verdicts, 1);
        EXPECT_EQ(last->kind, c.kind);
        EXPECT_EQ(last->differing_cells, c.differing);
        EXPECT_EQ(panel->preview_panel().marked_cells, c.differing);
        // Nothing more is said once the verdict is out.
        frame(*panel);
        EXPECT_EQ(verdicts, 1);
    }
}

TEST_F(AnalysisVerdictTest, NotUniqueWithTheFirstTwoSolutionsThenTheCount) {
    auto panel = make(permutations(6)); // 720 solutions
    frame(*panel, {KEY_TAB, KEY_RETURN});
    run_while_solving(*panel, [&] { return panel->finished(); });
    ASSERT_TRUE(panel->finished());
    ASSERT_EQ(verdicts, 1);
    EXPECT_EQ(last->kind, AnalysisVerdict::NOT_UNIQUE);
    ASSERT_EQ(panel->solutions().size(), 2u);
    EXPECT_EQ(last->differing_cells, differing_cells(panel->solutions()[0], panel->solutions()[1]));
    // Two permutations differ in at least two rows, two cells in each.
    EXPECT_GE(last->differing_cells.size(), 4u);
    EXPECT_EQ(line(*panel, 2), "Unique solution: No");

    run_while_solving(*panel, [] { return false; });
    EXPECT_EQ(panel->status_lines().at(0), "Status: solved");
    EXPECT_EQ(panel->status_lines().back(), "Found 720 solutions");
    EXPECT_FALSE(panel->is_paused());
    EXPECT_EQ(verdicts, 1);
}

TEST_F(AnalysisVerdictTest, CountingPausesAtTheLimitAndCountsOnOnRequest) {
    auto panel = make(permutations(8)); // 40,320 solutions
    frame(*panel, {KEY_TAB, KEY_RETURN});
    run_while_solving(*panel, [] { return false; });
    ASSERT_FALSE(panel->is_solving());
    ASSERT_TRUE(panel->is_paused());
    EXPECT_EQ(line(*panel, 0), "Status: paused");
    EXPECT_EQ(panel->status_lines().back(), "Found 1,000+ solutions");
    EXPECT_EQ(panel->solve().caption(), "Count on");
    const Rect button = panel->solve().rect();

    // Paused, time stands still and the thumbnail shows the first two solutions in turn.
    const uint32_t time = panel->solve_time_ms();
    const auto shows = [&panel](const GridSnapshot& snapshot) {
        return snapshot == panel->analysed_copy().grid.snapshot();
    };
    const bool first_shown = shows(panel->solutions()[0]);
    for (int i = 0; i < 63; ++i) {
        frame(*panel);
    }
    EXPECT_EQ(panel->solve_time_ms(), time);
    EXPECT_NE(shows(panel->solutions()[0]), first_shown);

    // The focused first button, now "Count on", goes on to the next limit.
    frame(*panel, {KEY_RETURN});
    EXPECT_TRUE(panel->is_solving());
    EXPECT_EQ(line(*panel, 0), "Status: solving");
    EXPECT_EQ(panel->solve().caption(), "Solve");
    EXPECT_EQ(panel->solve().rect(), button);
    EXPECT_TRUE(panel->solve().has_focus());
    run_while_solving(*panel, [] { return false; });
    EXPECT_EQ(panel->solution_limit(), 10000u);
    EXPECT_EQ(panel->status_lines().back(), "Found 10,000+ solutions");
    EXPECT_EQ(verdicts, 1);
}

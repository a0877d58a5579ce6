// The analysis answers as soon as it knows: "No" at the second solution, a pause at the
// solution limit with "Count on", the cells where two solutions differ, and the verdict
// handed to the editor.
#include "formats/puzzle_format.hpp"
#include "model/puzzle.hpp"
#include "support/fake_font.hpp"
#include "support/recording_renderer.hpp"
#include "support/scripted_input.hpp"
#include "views/analysis_panel.hpp"
#include "views/analysis_verdict.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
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
    template <typename Condition>
    void run_while_solving(AnalysisPanel& panel, Condition done, int frame_limit = 200000) {
        for (int i = 0; i < frame_limit && panel.is_solving() && !done(); ++i) {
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
    first.at(0, 0).state = CellState::FILLED;
    second.at(2, 1).state = CellState::FILLED;
    // A filled cell in another colour differs too.
    first.at(1, 1).state = CellState::FILLED;
    second.at(1, 1).state = CellState::FILLED;
    second.at(1, 1).color = Color{255, 0, 0};
    EXPECT_EQ(differing_cells(first.snapshot(), second.snapshot()),
              (std::vector<Point>{{0, 0}, {1, 1}, {2, 1}}));
    EXPECT_TRUE(differing_cells(first.snapshot(), PuzzleGrid(2, 3).snapshot()).empty());

    const std::pair<std::size_t, const char*> counts[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {123456, "123,456"}, {1234567, "1,234,567"}};
    for (const auto& [count, text] : counts) {
        EXPECT_EQ(grouped_count(count), text);
    }
}

TEST_F(AnalysisVerdictTest, VerdictOfAFinishedSearch) {
    struct Case {
        const char* name;
        Puzzle puzzle;
        AnalysisVerdict::Kind kind;
        std::vector<Point> differing;
    };
    std::ifstream penguin_file(TAVLO_SOURCE_DIR "/data/puzzles/classic/penguin.non");
    Puzzle penguin;
    read_puzzle(penguin_file, penguin, PuzzleFormat::NON);
    const Case cases[] = {
        {"line solvable",
         read_non("width 2\nheight 2\nrows\n2\n1\ncolumns\n2\n1\n"),
         AnalysisVerdict::UNIQUE,
         {}},
        {"unique after a guess", penguin, AnalysisVerdict::NEEDS_GUESSING, {}},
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

TEST_F(AnalysisVerdictTest, NotUniqueTheMomentASecondSolutionIsFound) {
    auto panel = make(permutations(10));
    frame(*panel, {KEY_TAB, KEY_RETURN});
    run_while_solving(*panel, [&] { return panel->search().solution_count() >= 2; });
    ASSERT_TRUE(panel->is_solving());
    EXPECT_EQ(line(*panel, 0), "Status: solving");
    EXPECT_EQ(line(*panel, 2), "Unique solution: No");
    EXPECT_EQ(line(*panel, 3), "Line solvable: No");
    ASSERT_EQ(verdicts, 1);
    EXPECT_EQ(last->kind, AnalysisVerdict::NOT_UNIQUE);
    // Two permutations differ in at least two rows, two cells in each.
    EXPECT_GE(last->differing_cells.size(), 4u);
    EXPECT_EQ(last->differing_cells,
              differing_cells(panel->search().solutions()[0], panel->search().solutions()[1]));
}

TEST_F(AnalysisVerdictTest, CountingPausesAtTheLimitAndCountsOnOnRequest) {
    auto panel = make(permutations(8)); // 40,320 solutions
    frame(*panel, {KEY_TAB, KEY_RETURN});
    run_while_solving(*panel, [] { return false; });
    ASSERT_FALSE(panel->is_solving());
    ASSERT_TRUE(panel->is_paused());
    EXPECT_FALSE(panel->search().finished());
    EXPECT_EQ(panel->search().solution_count(), AnalysisPanel::first_solution_limit);
    EXPECT_EQ(line(*panel, 0), "Status: paused");
    EXPECT_EQ(panel->status_lines().back(), "Found 1,000+ solutions");
    EXPECT_EQ(panel->solve().caption(), "Count on");
    const Rect button = panel->solve().rect();

    // Paused, time stands still and the thumbnail shows the solutions found, one a second,
    // while the solver's own grid stays where the search stopped.
    const uint32_t time = panel->solve_time_ms();
    const GridSnapshot searched = panel->analysed_copy().grid.snapshot();
    const Puzzle* shown = panel->preview_panel().puzzle;
    ASSERT_NE(shown, &panel->analysed_copy());
    EXPECT_EQ(shown->grid.snapshot(), panel->search().solutions()[0]);
    for (int i = 0; i < 63; ++i) {
        frame(*panel);
    }
    EXPECT_EQ(panel->solve_time_ms(), time);
    EXPECT_EQ(shown->grid.snapshot(), panel->search().solutions()[1]);
    EXPECT_EQ(panel->analysed_copy().grid.snapshot(), searched);

    // The focused first button, now "Count on", goes on to the next limit.
    frame(*panel, {KEY_RETURN});
    EXPECT_TRUE(panel->is_solving());
    EXPECT_EQ(panel->solve().caption(), "Solve");
    EXPECT_EQ(panel->solve().rect(), button);
    EXPECT_TRUE(panel->solve().has_focus());
    EXPECT_EQ(panel->preview_panel().puzzle, &panel->analysed_copy());
    run_while_solving(*panel, [] { return false; });
    EXPECT_EQ(panel->search().solution_count(), 10000u);
    EXPECT_EQ(panel->status_lines().back(), "Found 10,000+ solutions");
    EXPECT_EQ(verdicts, 1);
}

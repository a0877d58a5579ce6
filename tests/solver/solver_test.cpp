#include "model/puzzle.hpp"
#include "solver/solver.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// "1 r2" -> black 1, red 2; "0" -> the zero clue.
ClueList clues_of(const std::string& text) {
    ClueList clues;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == ' ' || text[pos] == ',') {
            ++pos;
            continue;
        }
        Color color = colors::black;
        if (text[pos] == 'r' || text[pos] == 'b') {
            color = text[pos] == 'r' ? colors::red : colors::blue;
            ++pos;
        }
        int length = 0;
        while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
            length = length * 10 + (text[pos++] - '0');
        }
        clues.push_back(Clue{length, color, ClueState::PLAIN});
    }
    return clues;
}

Puzzle puzzle_of(const std::vector<std::string>& rows, const std::vector<std::string>& columns,
                 const ColorPalette& palette = default_palette()) {
    Puzzle puzzle;
    puzzle.grid =
        PuzzleGrid(static_cast<uint32_t>(columns.size()), static_cast<uint32_t>(rows.size()));
    for (const std::string& row : rows) {
        puzzle.row_clues.push_back(clues_of(row));
    }
    for (const std::string& column : columns) {
        puzzle.column_clues.push_back(clues_of(column));
    }
    puzzle.palette = palette;
    puzzle.clear_cells();
    return puzzle;
}

// Steps until finished; a search that does not end within the bound fails the test.
void run(Solver& solver) {
    for (int steps = 0; steps < 100000; ++steps) {
        if (solver.step()) {
            return;
        }
    }
    FAIL() << "the search did not finish";
}

std::string picture(const Puzzle& puzzle) {
    std::string text;
    for (int y = 0; y < puzzle.height(); ++y) {
        for (int x = 0; x < puzzle.width(); ++x) {
            const Cell& cell = puzzle.grid.at(x, y);
            text += !cell.is_filled()            ? '.'
                    : cell.color == colors::red  ? 'r'
                    : cell.color == colors::blue ? 'b'
                                                 : 'X';
        }
        text += '/';
    }
    return text;
}

ColorPalette with_colors(ColorPalette palette) {
    palette.set_color(colors::red, "red", 'r');
    palette.set_color(colors::blue, "blue", 'b');
    return palette;
}

} // namespace

TEST(SolverTest, SearchResults) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<std::string> columns;
        std::size_t solutions;
        int guesses;
        int max_depth;
        const char* first_solution;
    };
    const std::vector<Case> cases = {
        {"line solvable", {"3", "1 1", "3"}, {"3", "1 1", "3"}, 1, 0, 0, "XXX/X.X/XXX/"},
        {"two solutions", {"1", "1"}, {"1", "1"}, 2, 1, 1, "X./.X/"},
        {"clues contradict", {"2", "0"}, {"1", "0"}, 0, 0, 0, ""},
        // A filled cell outside every block is a contradiction, also in an empty line.
        {"filled cell left uncovered", {"0", "0", "2", "1"}, {"1", "1"}, 0, -1, -1, ""},
        {"empty puzzle", {"0", "0"}, {"0", "0", "0"}, 1, 0, 0, ".../.../"},
        {"six permutations", {"1", "1", "1"}, {"1", "1", "1"}, 6, -1, -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Puzzle puzzle = puzzle_of(c.rows, c.columns);
        Solver solver(puzzle);
        run(solver);
        EXPECT_TRUE(solver.finished());
        EXPECT_EQ(solver.solution_count(), c.solutions);
        EXPECT_EQ(solver.no_solution(), c.solutions == 0);
        if (c.guesses >= 0) {
            EXPECT_EQ(solver.guess_count(), c.guesses);
            EXPECT_EQ(solver.max_depth(), c.max_depth);
        }
        EXPECT_EQ(solver.is_line_solvable(), c.guesses == 0 && c.solutions > 0);
        if (c.first_solution != nullptr && c.solutions > 0) {
            EXPECT_EQ(picture(puzzle), c.first_solution);
        }
        EXPECT_TRUE(solver.step()); // finished stays finished
    }
}

// A cell guessed in one colour and later deduced blank keeps that colour; the search must still
// end and count the one picture once.
TEST(SolverTest, StaleColoursNeitherLoopNorDoubleCount) {
    Puzzle puzzle = puzzle_of({"1, r2", "r1, 1"}, {"0", "r1", "1", "r1", "r1, 1"},
                              with_colors(default_palette()));
    Solver solver(puzzle);
    run(solver);
    EXPECT_EQ(solver.solution_count(), 1u);
    EXPECT_FALSE(solver.no_solution());
    EXPECT_EQ(picture(puzzle), "..Xrr/.r..X/");
}

TEST(SolverTest, GuessColours) {
    struct Case {
        const char* name;
        ColorPalette palette;
        std::size_t solutions;
        int max_depth;
    };
    ColorPalette background_first;
    background_first.set_color(colors::black, background_name, ' ');
    background_first.set_color(colors::red, "red", 'r');
    ColorPalette background_before_red;
    background_before_red.set_color(colors::black, "black", 'X');
    background_before_red.set_color(Color(40, 40, 40), background_name, '.');
    background_before_red.set_color(colors::red, "red", 'r');
    const std::vector<Case> cases = {
        // Black is tried first though no clue has it; blue is never tried; red is.
        {"only colours of both lines", default_multicolor_palette(), 2, 2},
        {"background first is skipped", background_first, 2, 1},
        // Red lies after a darker background entry and is still guessed.
        {"a later background is skipped", background_before_red, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Puzzle puzzle = puzzle_of({"r1", "r1"}, {"r1", "r1"}, c.palette);
        Solver solver(puzzle);
        run(solver);
        EXPECT_EQ(solver.guess_count(), 1);
        EXPECT_EQ(solver.solution_count(), c.solutions);
        EXPECT_EQ(solver.max_depth(), c.max_depth);
    }
}

TEST(SolverTest, ShowNextSolutionCycles) {
    Puzzle single = puzzle_of({"1"}, {"1"});
    Solver single_solver(single);
    single_solver.show_next_solution(); // before finishing: nothing
    EXPECT_TRUE(single.grid.at(0, 0).is_unknown());
    run(single_solver);
    single_solver.show_next_solution();
    EXPECT_EQ(picture(single), "X/");

    Puzzle puzzle = puzzle_of({"1", "1", "1"}, {"1", "1", "1"});
    Solver solver(puzzle);
    run(solver);
    const std::vector<GridSnapshot>& solutions = solver.solutions();
    ASSERT_EQ(solutions.size(), 6u);
    EXPECT_EQ(puzzle.grid.snapshot(), solutions[0]);
    for (std::size_t i = 1; i <= solutions.size(); ++i) {
        solver.show_next_solution();
        EXPECT_EQ(puzzle.grid.snapshot(), solutions[i % solutions.size()]);
    }
    for (std::size_t i = 0; i < solutions.size(); ++i) {
        for (std::size_t j = i + 1; j < solutions.size(); ++j) {
            EXPECT_FALSE(solutions[i] == solutions[j]);
        }
    }
}

TEST(SolverTest, StepIsIncremental) {
    // A 20 x 20 diagonal band needs more than 16 line deductions: the first step cannot finish.
    std::vector<std::string> lines(20, "1");
    Puzzle puzzle = puzzle_of(lines, lines);
    for (int i = 0; i < 20; ++i) {
        puzzle.row_clues[i] = clues_of(i == 0 ? "2" : i == 19 ? "2" : "3");
        puzzle.column_clues[i] = puzzle.row_clues[i];
    }
    Solver solver(puzzle);
    EXPECT_FALSE(solver.step());
    run(solver);
    EXPECT_GE(solver.solution_count(), 1u);
}

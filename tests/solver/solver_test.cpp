// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/puzzle.hpp"
#include "solver/puzzle_analysis.hpp"
#include "solver/solver.hpp"

#include <atomic>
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
        // The colour starts as black again for each clue, so a letter applies only to the number
        // right after it: "r1 1" is red 1, then black 1.
        Color color = colors::black;
        if (text[pos] == 'r' || text[pos] == 'b') {
            color = text[pos] == 'r' ? colors::red : colors::blue;
            ++pos;
        }
        // Builds the number digit by digit: "12" gives 1, then 1 * 10 + 2 = 12. Callers pass only
        // spaces, commas, r, b and digits, since nothing here steps over another character.
        int length = 0;
        while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
            length = length * 10 + (text[pos++] - '0');
        }
        clues.push_back(Clue{length, color});
    }
    return clues;
}

// Builds an unsolved puzzle from clue texts alone. The number of column texts gives the width and
// the number of row texts the height, so the two lists also fix the grid size.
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
    // FAIL() returns from this helper only; the calling test goes on to its own checks.
    FAIL() << "the search did not finish";
}

// Writes the grid row by row from the top, with '/' closing each row. Blank and unknown cells both
// become '.', so a matching picture does not prove that every empty cell was decided.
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

// Works on its own copy of the palette, and adds the two colours that clues_of() can produce
// besides black.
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
        // A negative value means that guesses and depth are not checked for this case.
        int guesses;
        int max_depth;
        // Null where several solutions exist and the test does not fix which comes first.
        const char* first_solution;
    };
    // With "1" on every line of a 2 x 2 grid, line logic decides nothing. One guess settles all
    // four cells and its alternative gives the other diagonal: one guess, depth 1, two solutions.
    // The 3 x 3 version has one solution per permutation, 3! = 6.
    const std::vector<Case> cases = {
        {"line solvable", {"3", "1 1", "3"}, {"3", "1 1", "3"}, 1, 0, 0, "XXX/X.X/XXX/"},
        {"two solutions", {"1", "1"}, {"1", "1"}, 2, 1, 1, nullptr},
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
        // Cases with -1 guesses expect false here, which fits both: one has no solution and the
        // other has six.
        EXPECT_EQ(solver.is_line_solvable(), c.guesses == 0 && c.solutions > 0);
        if (c.first_solution != nullptr && c.solutions > 0) {
            // The picture is read from the puzzle, not the solver, because the solver writes what
            // it finds into the puzzle it was given.
            EXPECT_EQ(picture(puzzle), c.first_solution);
        }
        EXPECT_TRUE(solver.step()); // finished stays finished
    }
}

// A cell guessed in one colour and later deduced blank keeps that colour; the search must still
// end and count the one picture once.
TEST(SolverTest, StaleColoursNeitherLoopNorDoubleCount) {
    // Blocks of different colours may touch, so "r1, 1" fills both cells of the last column, red
    // above black, and "1, r2" needs just three cells of the first row.
    Puzzle puzzle = puzzle_of({"1, r2", "r1, 1"}, {"0", "r1", "1", "r1", "r1, 1"},
                              with_colors(default_palette()));
    Solver solver(puzzle);
    run(solver);
    EXPECT_EQ(solver.solution_count(), 1u);
    EXPECT_FALSE(solver.no_solution());
    EXPECT_EQ(picture(puzzle), "..Xrr/.r..X/");
}

// A multicolour cell is split into one colour and the rest, so each guess leaves one
// alternative whatever the palette holds; colours that the cell's row or column lacks are
// never tried.
TEST(SolverTest, GuessColours) {
    ColorPalette background_first;
    background_first.set_color(colors::black, background_name, ' ');
    background_first.set_color(colors::red, "red", 'r');
    for (const ColorPalette& palette : {default_multicolor_palette(), background_first}) {
        Puzzle puzzle = puzzle_of({"r1", "r1"}, {"r1", "r1"}, palette);
        Solver solver(puzzle);
        run(solver);
        // Two red cells on a 2 x 2 grid allow only the two diagonals, so one guess and its
        // alternative cover everything.
        EXPECT_EQ(solver.guess_count(), 1);
        EXPECT_EQ(solver.solution_count(), 2u);
        EXPECT_EQ(solver.max_depth(), 1);
        for (const GridSnapshot& solution : solver.solutions()) {
            for (const GridRun& run : solution.runs) {
                // The colour of a blank run is ignored, because a blank cell may still carry a
                // colour it was once guessed in.
                EXPECT_TRUE(!run.cell.is_filled() || run.cell.color == colors::red);
            }
        }
    }
}

TEST(SolverTest, SolutionLimitStopsEarlyAndSaysSo) {
    Puzzle puzzle = puzzle_of({"1", "1", "1"}, {"1", "1", "1"});
    // The puzzle has six solutions, so a limit of 2 ends the search with branches untried.
    // Finished therefore does not imply exhausted.
    Solver solver(puzzle, 2);
    run(solver);
    EXPECT_EQ(solver.solution_count(), 2u);
    EXPECT_FALSE(solver.exhausted());
    EXPECT_FALSE(solver.is_unique());

    Puzzle unique = puzzle_of({"3", "1 1", "3"}, {"3", "1 1", "3"});
    // A limit of 2 is enough to prove uniqueness: the search runs out of branches after one
    // solution without reaching the limit.
    Solver unique_solver(unique, 2);
    run(unique_solver);
    EXPECT_TRUE(unique_solver.exhausted());
    EXPECT_TRUE(unique_solver.is_unique());
}

// Line solvable means the exact line deduction alone decides every cell, with no guess.
TEST(SolverTest, LineSolvableMeansExactLineLogic) {
    struct Case {
        std::vector<std::string> rows;
        std::vector<std::string> columns;
        bool line_solvable;
        std::size_t solutions;
    };
    // In the third case "1 1" takes 1 + 1 + 1 = 3 cells, which fixes the outer lines and leaves
    // only the centre for the middle ones. The last case needs no guess either, but a
    // contradiction does not count as line solvable.
    const std::vector<Case> cases = {
        {{"3", "1 1", "3"}, {"3", "1 1", "3"}, true, 1},
        {{"1", "1"}, {"1", "1"}, false, 2},
        {{"1 1", "1", "1 1"}, {"1 1", "1", "1 1"}, true, 1},
        {{"2", "0"}, {"1", "0"}, false, 0},
    };
    for (const Case& c : cases) {
        Puzzle puzzle = puzzle_of(c.rows, c.columns);
        Solver solver(puzzle);
        run(solver);
        EXPECT_EQ(solver.is_line_solvable(), c.line_solvable) << c.rows[0];
        EXPECT_EQ(solver.solution_count(), c.solutions) << c.rows[0];
    }
}

TEST(SolverTest, ShowNextSolutionCycles) {
    Puzzle single = puzzle_of({"1"}, {"1"});
    Solver single_solver(single);
    single_solver.show_next_solution(); // before finishing: nothing
    EXPECT_TRUE(single.grid.at(0, 0).is_unknown());
    run(single_solver);
    // With a single solution, the next one is the same picture again.
    single_solver.show_next_solution();
    EXPECT_EQ(picture(single), "X/");

    // Six solutions are counted; the first two are kept and shown in turn.
    Puzzle puzzle = puzzle_of({"1", "1", "1"}, {"1", "1", "1"});
    Solver solver(puzzle);
    run(solver);
    EXPECT_EQ(solver.solution_count(), 6u);
    const std::vector<GridSnapshot>& solutions = solver.solutions();
    ASSERT_EQ(solutions.size(), 2u);
    EXPECT_FALSE(solutions[0] == solutions[1]);
    // The finished search leaves the first kept solution in the grid, so call number i shows
    // solutions[i % 2]: 1, 0, 1, 0.
    EXPECT_EQ(puzzle.grid.snapshot(), solutions[0]);
    for (std::size_t i = 1; i <= 4; ++i) {
        solver.show_next_solution();
        EXPECT_EQ(puzzle.grid.snapshot(), solutions[i % 2]);
    }
}

TEST(SolverTest, StepIsIncremental) {
    // A 20 x 20 diagonal band needs more than 16 line deductions: the first step cannot finish.
    std::vector<std::string> lines(20, "1");
    // The "1" texts only set the grid to 20 x 20; the loop below replaces every clue.
    Puzzle puzzle = puzzle_of(lines, lines);
    for (int i = 0; i < 20; ++i) {
        // Line i of the band covers cells i - 1 to i + 1. The first and last lines lose one cell
        // at the border, hence 2 instead of 3.
        puzzle.row_clues[i] = clues_of(i == 0 ? "2" : i == 19 ? "2" : "3");
        puzzle.column_clues[i] = puzzle.row_clues[i];
    }
    Solver solver(puzzle);
    EXPECT_FALSE(solver.step());
    run(solver);
    // The band itself satisfies the clues, so at least one solution must exist; others are not
    // ruled out.
    EXPECT_GE(solver.solution_count(), 1u);
}

TEST(PuzzleAnalysis, APuzzleWithTooManyColoursIsRefusedInPlainWords) {
    Puzzle puzzle;
    puzzle.grid = PuzzleGrid(32, 1);
    ClueList row;
    for (int i = 0; i < 32; ++i) {
        // The first component runs from 1 to 32, giving 32 different colours, one above the limit.
        // Each column repeats the colour of its cell in the row, so the clues agree and only the
        // number of colours is a reason to refuse.
        const Color color{i + 1, 0, 200};
        row.push_back(Clue{1, color});
        puzzle.column_clues.push_back(ClueList{Clue{1, color}});
    }
    puzzle.row_clues.push_back(row);
    const std::atomic<bool> never{false};
    // The refusal must read the same whichever engine is asked for.
    for (SolverEngine engine : {SolverEngine::SEARCH, SolverEngine::SAT, SolverEngine::AUTO}) {
        AnalysisRequest request;
        request.engine = engine;
        const AnalysisResult result = analyze_puzzle(puzzle, request, never);
        EXPECT_EQ(result.error,
                  "The solver can handle at most 31 colours, and this puzzle has more.");
    }
}

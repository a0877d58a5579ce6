// SPDX-License-Identifier: GPL-3.0-or-later
// Grading hand-drawn puzzles: each grade by the weakest rules that solve it, and no grade for
// puzzles without exactly one solution.
#include "generate/grader.hpp"
#include "generate/logic_solver.hpp"
#include "model/puzzle.hpp"
#include "solver/solver_problem.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

// '#' black, 'r' red, '.' blank; the clues are those of the picture, the cells unknown.
Puzzle puzzle_of(const std::vector<std::string>& rows) {
    const int width = static_cast<int>(rows.front().size());
    std::vector<Cell> cells;
    for (const std::string& row : rows) {
        for (char c : row) {
            cells.push_back(c == '.'   ? Cell{CellState::BLANK, colors::black}
                            : c == 'r' ? Cell{CellState::FILLED, colors::red}
                                       : Cell{CellState::FILLED, colors::black});
        }
    }
    Puzzle puzzle;
    puzzle.palette = default_multicolor_palette();
    puzzle.grid = PuzzleGrid(static_cast<uint32_t>(width), std::move(cells));
    puzzle.resize(width, static_cast<int>(rows.size()));
    puzzle.clear_cells();
    return puzzle;
}

const std::vector<std::string> easy_picture = {
    "#.###", ".####", "..###", ".....", ".....",
};
// Line logic solves it; the second row needs more than the simple rules.
const std::vector<std::string> medium_picture = {
    "#.##.#", "####.#", "######", "#.#.#.", "##..#.", "...#..",
};
const std::vector<std::string> hard_picture = {
    "......###.", ".##.##.##.", ".#####.##.", ".##.####..", "...#.####.",
    "...#..####", ".##.######", "#...######", "##..#####.", ".##.##.##.",
};
const std::vector<std::string> expert_picture = {
    "....................", "..........###.......", "....#....######.....", "...#####....#.......",
    "...#####......#.....", "...##..#..........#.", "........##....##..#.", "........##...#..##..",
    "......####...####...", "......##...##.......", "...##.######..#.#...", "...###...#######.#..",
    ".......###...###.#..", "........##...###.#..", "......#.######.##...", "......#.#####..##...",
    ".....##...##.#.###..", ".........####.#..##.", "........##....#...##", ".......##.####.....#",
};
const std::vector<std::string> colour_picture = {
    "...####.", "..r####.", "..r####.", ".rrr#...", ".rrrr#..", ".....#..",
};

TEST(Grader, GradesByTheWeakestRulesThatSolve) {
    struct Case {
        const char* name;
        const std::vector<std::string>& picture;
        Difficulty grade;
    };
    const Case cases[] = {
        {"easy", easy_picture, Difficulty::easy},
        {"medium", medium_picture, Difficulty::medium},
        {"hard", hard_picture, Difficulty::hard},
        {"expert", expert_picture, Difficulty::expert},
        {"colour", colour_picture, Difficulty::easy},
    };
    const std::atomic<bool> never{false};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Puzzle puzzle = puzzle_of(c.picture);
        EXPECT_EQ(grade_puzzle(puzzle), c.grade);
        // Each easier set of rules leaves cells open; the grade's own rules decide them all
        // and find the picture.
        const SolverProblem problem(puzzle);
        for (Difficulty rules : {Difficulty::easy, Difficulty::medium, Difficulty::hard}) {
            const LogicOutcome outcome = solve_by_rules(problem, rules, never);
            EXPECT_FALSE(outcome.contradiction);
            EXPECT_EQ(outcome.solved(), rules >= c.grade) << difficulty_name(rules);
        }
    }
}

TEST(Grader, GivesNoGradeWithoutExactlyOneSolution) {
    // Two solutions: either diagonal.
    EXPECT_EQ(grade_puzzle(puzzle_of({"#.", ".#"})), std::nullopt);
    // No solution: a row asks for more than its columns give.
    Puzzle contradictory = puzzle_of({"##", ".."});
    contradictory.column_clues[1] = {Clue{0, colors::black}};
    EXPECT_EQ(grade_puzzle(contradictory), std::nullopt);
    // A row of the simple rules' own blind spot: both cells decided, the line still wrong.
    Puzzle wrong = puzzle_of({"#.#", "...", "#.#"});
    wrong.row_clues[0] = {Clue{1, colors::black}};
    EXPECT_EQ(grade_puzzle(wrong), std::nullopt);
}

TEST(Grader, StopsWhenCancelled) {
    const std::atomic<bool> cancelled{true};
    EXPECT_EQ(grade_puzzle(puzzle_of(hard_picture), cancelled), std::nullopt);
    EXPECT_EQ(grade_puzzle(puzzle_of(expert_picture), cancelled), std::nullopt);
}

TEST(Difficulty, NamesAndParsing) {
    for (Difficulty difficulty : all_difficulties) {
        EXPECT_EQ(difficulty_from_name(difficulty_name(difficulty)), difficulty);
    }
    EXPECT_EQ(difficulty_from_name("Expert"), Difficulty::expert);
    EXPECT_EQ(difficulty_from_name("hardest"), std::nullopt);
    EXPECT_EQ(difficulty_from_name(""), std::nullopt);
}

} // namespace

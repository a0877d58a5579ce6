#include "model/puzzle.hpp"
#include "solver/clue_symmetry.hpp"
#include "solver/puzzle_analysis.hpp"
#include "solver/solver_problem.hpp"
#include "support/grid_picture.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

// A one-colour puzzle whose clues are those of the picture.
Puzzle puzzle_of(const Picture& rows) {
    Puzzle puzzle;
    puzzle.grid = PuzzleGrid(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    paint(puzzle, rows);
    puzzle.mark_all_dirty();
    puzzle.update_lines(true);
    puzzle.clear_cells();
    return puzzle;
}

} // namespace

TEST(ClueSymmetry, FindsTheTurnsAndMirrorsTheCluesAllow) {
    const struct {
        const char* name;
        Picture picture;
        std::size_t symmetries;
        // Where the first of them takes a cell (x, y), if given.
        int from_x = -1, from_y = -1, to_x = -1, to_y = -1;
    } cases[] = {
        {"no symmetry", {"#..##", "..##.", "..###", ".####", ".#..."}, 0},
        {"a left-right mirror", {"#..#", "####", ".##.", "#..#", ".##."}, 1, 0, 0, 3, 0},
        // The empty first row is not part of the turned area.
        {"a half turn beside an empty border",
         {".....", "##..#", ".###.", ".###.", "#..##"},
         1,
         0,
         1,
         4,
         4},
        {"a mirror on the diagonal", {".##.#", "##.##", "#.###", ".####", "#####"}, 1, 3, 1, 1, 3},
        {"a mirror of the clued part only",
         {"......", ".#..#.", ".####.", "......"},
         1,
         1,
         1,
         4,
         1},
        {"a plus sign: every turn and mirror", {".#.", "###", ".#."}, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Puzzle puzzle = puzzle_of(c.picture);
        const SolverProblem problem(puzzle);
        const auto symmetries = clue_symmetries(problem);
        ASSERT_EQ(symmetries.size(), c.symmetries);
        if (c.from_x >= 0) {
            const int width = problem.width();
            EXPECT_EQ(symmetries[0][c.from_y * width + c.from_x], c.to_y * width + c.to_x);
        }
        for (const std::vector<int>& image : symmetries) {
            // Each is a permutation of the cells.
            std::vector<int> sorted = image;
            std::sort(sorted.begin(), sorted.end());
            for (int cell = 0; cell < problem.cell_count(); ++cell) {
                EXPECT_EQ(sorted[cell], cell);
            }
        }
    }
}

// Pictures made symmetric, so that their clues are: the SAT engine, which looks for symmetric
// pictures first, must still count the asymmetric ones, as the search does.
TEST(ClueSymmetry, TheSatEngineCountsEveryPictureOfSymmetricClues) {
    std::mt19937 random(11);
    const std::atomic<bool> never{false};
    for (int round = 0; round < 60; ++round) {
        const int size = 3 + static_cast<int>(random() % 5);
        std::vector<std::string> rows(static_cast<std::size_t>(size), std::string(size, '.'));
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                if (random() % 100 < 50) {
                    rows[y][x] = '#';
                    switch (round % 3) {
                    case 0:
                        rows[size - 1 - y][size - 1 - x] = '#';
                        break;
                    case 1:
                        rows[y][size - 1 - x] = '#';
                        break;
                    default:
                        rows[x][y] = '#';
                        break;
                    }
                }
            }
        }
        if (round % 4 == 0) {
            rows.push_back(std::string(size, '.'));
        }
        const Puzzle puzzle = puzzle_of(rows);
        AnalysisRequest request;
        request.max_solutions = 0;
        request.engine = SolverEngine::SEARCH;
        const AnalysisResult search = analyze_puzzle(puzzle, request, never);
        request.engine = SolverEngine::SAT;
        const AnalysisResult sat = analyze_puzzle(puzzle, request, never);
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(search.exhausted);
        ASSERT_TRUE(sat.exhausted);
        EXPECT_EQ(search.solutions, sat.solutions);
    }
}

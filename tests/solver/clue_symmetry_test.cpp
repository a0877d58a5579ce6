// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/puzzle.hpp"
#include "solver/clue_symmetry.hpp"
#include "solver/solver_problem.hpp"
#include "support/grid_picture.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A one-colour puzzle whose clues are those of the picture.
Puzzle puzzle_of(const Picture& rows) {
    // The order matters: the clues are worked out from the painted cells, and only then are the
    // cells cleared, leaving a puzzle that holds clues alone. The width comes from the first row,
    // so a picture needs at least one row and rows of equal length.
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
    // The count leaves out the identity: a plus sign has eight symmetries, of which seven are
    // listed. In the half turn case the turned area is rows 1 to 4, so (0, 1) goes to (4, 4);
    // turning the whole grid would take it to (4, 3).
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
        // Only cases with a single symmetry name a cell, so the order of the list does not matter.
        if (c.from_x >= 0) {
            const int width = problem.width();
            // Cells are numbered row by row. On the diagonal case, 5 wide, cell (3, 1) is 1 * 5 +
            // 3 = 8 and must map to (1, 3), which is 3 * 5 + 1 = 16.
            EXPECT_EQ(symmetries[0][c.from_y * width + c.from_x], c.to_y * width + c.to_x);
        }
        for (const std::vector<int>& image : symmetries) {
            // Each is a permutation of the cells.
            std::vector<int> sorted = image;
            // Once sorted, a permutation reads 0, 1, 2 and so on; two cells sent to the same place
            // would leave a number out.
            std::sort(sorted.begin(), sorted.end());
            for (int cell = 0; cell < problem.cell_count(); ++cell) {
                EXPECT_EQ(sorted[cell], cell);
            }
        }
    }
}

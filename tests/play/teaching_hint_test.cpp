// SPDX-License-Identifier: GPL-3.0-or-later
// Which line a hint picks on small hand-made boards, and what it says about it.
#include "play/controller_script.hpp"
#include "play/found_hint.hpp"
#include "play/puzzle_controller.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace controller_script;

// Plays small boards through the controller and checks which line its hint picks, the sentence
// made from it and the cells it names. A table covers the choice of line, with the clues taken
// from one picture and the cells from another; further tests cover the wording, and when a hint
// appears and goes away. Cell coordinates count from zero, while the messages count lines from
// one.
struct HintCase {
    const char* what;
    Picture solution;
    Picture board;
    // The controller knows the solution, as Check does.
    bool solution_known;
    std::string message;
    std::vector<GridPoint> cells;
};

// Turns cells into text such as "(1,0)(2,0)", so a failed comparison shows the coordinates. Order
// and repeats still matter.
std::string cells_text(const std::vector<GridPoint>& cells) {
    std::string text;
    for (const GridPoint& cell : cells) {
        text += "(" + std::to_string(cell.x) + "," + std::to_string(cell.y) + ")";
    }
    return text;
}

TEST(TeachingHint, TheHintNamesItsLineAndTheCellsThatFollow) {
    const Picture plus{"#####", "#....", "#....", "#...#", "#...."};
    // Some of the deductions: in the 8-wide row with clue 3 and x = 3 filled, the block lies
    // within 1 to 5, so 0, 6 and 7 are empty. A block of 5 in 8 cells starts at 0 to 3, so 3 and 4
    // are filled in every placement. With the top cell marked x, a column of two with clue 1 needs
    // its lower cell; row 1 could fill a cell too, but columns win the tie.
    const std::vector<HintCase> cases = {
        {"on a fresh board the line that fills most, columns first on a tie",
         plus,
         {".....", ".....", ".....", ".....", "....."},
         false,
         "Column 1: these 5 cells must be filled",
         {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}},
        {"complete lines are passed over though they would empty more cells",
         plus,
         {"#....", "#....", "#....", "#....", "#...."},
         false,
         "Row 1: these 4 cells must be filled",
         {{1, 0}, {2, 0}, {3, 0}, {4, 0}}},
        {"only a line that still misses something is hinted, even for empty cells",
         {"..###...", "#.......", "........"},
         {"...#....", "#.......", "........"},
         false,
         "Row 1: these 3 cells must be empty",
         {{0, 0}, {6, 0}, {7, 0}}},
        {"a line that fills cells comes before one that only empties more",
         {"...#####", "##......"},
         {"........", ".#......"},
         false,
         "Row 1: these 2 cells must be filled",
         {{3, 0}, {4, 0}}},
        {"one cell is named as one",
         {"#.", ".."},
         {"x.", ".."},
         false,
         "Column 1: this cell must be filled",
         {{0, 1}}},
        {"a complete line is hinted only when nothing else can be worked out",
         {"#.", ".#"},
         {"#.", ".."},
         false,
         "Column 1: this cell must be empty",
         {{0, 1}}},
        {"a line that contradicts its clue comes first",
         {"#.#", "...", "#.#"},
         {"###", "...", "..."},
         false,
         "Column 2 cannot match its clue",
         {}},
        {"with the solution known, the first row holding a mistake, with its wrong cells",
         plus,
         {"#....", "#.#..", "#....", "x...#", "#...."},
         true,
         "Row 2: this cell is wrong",
         {{2, 1}}},
        {"with the solution known and no mistake, the logic's hint",
         plus,
         {"#....", "#....", "#....", "#....", "#...."},
         true,
         "Row 1: these 4 cells must be filled",
         {{1, 0}, {2, 0}, {3, 0}, {4, 0}}},
    };
    for (const HintCase& c : cases) {
        // Clues come from the solution picture, then the board picture is painted over the cells.
        // The controller gets a pointer, so the puzzle is declared first and outlives it.
        Puzzle puzzle = play_puzzle(c.solution);
        paint(puzzle, c.board, colors::black);
        PuzzleController controller(&puzzle);
        controller.set_edit_mode(false);
        if (c.solution_known) {
            controller.set_solution(editor_puzzle(c.solution, colors::black).grid);
        }
        // Lets a frame pass before the press, since recording a change of the cells hides a hint.
        controller.advance(16);
        controller.toggle_hints();
        const std::optional<FoundHint>& hint = controller.hint();
        // Must stop the test on failure, because the next lines dereference the hint.
        ASSERT_TRUE(hint.has_value()) << c.what;
        EXPECT_EQ(hint_message(*hint), c.message) << c.what;
        EXPECT_EQ(cells_text(hint->cells), cells_text(c.cells)) << c.what;
        EXPECT_EQ(controller.hint_cells().size(), c.cells.size()) << c.what;
        for (const GridPoint& cell : hint->cells) {
            // A wrong cell is by nature one already marked, so that kind is exempt.
            EXPECT_TRUE(puzzle.grid.at(cell.x, cell.y).is_unknown() ||
                        hint->kind == HintKind::WRONG)
                << c.what << ": a hint never names a cell already marked";
        }
    }
}

TEST(TeachingHint, MessagesCountTheCellsAndNameTheLineFromOne) {
    // The cells are default points, as the wording depends on how many there are and not on where
    // they lie. Index 11 is expected as "Row 12".
    const auto message = [](LineOrientation orientation, int index, HintKind kind, int count) {
        return hint_message(FoundHint{
            orientation, index, kind, std::vector<GridPoint>(static_cast<std::size_t>(count)), {}});
    };
    EXPECT_EQ(message(LineOrientation::ROW, 11, HintKind::FILL, 3),
              "Row 12: these 3 cells must be filled");
    EXPECT_EQ(message(LineOrientation::ROW, 11, HintKind::EMPTY, 3),
              "Row 12: these 3 cells must be empty");
    EXPECT_EQ(message(LineOrientation::COLUMN, 6, HintKind::FILL, 1),
              "Column 7: this cell must be filled");
    EXPECT_EQ(message(LineOrientation::ROW, 26, HintKind::CONFLICT, 0),
              "Row 27 cannot match its clue");
    EXPECT_EQ(message(LineOrientation::ROW, 26, HintKind::WRONG, 1), "Row 27: this cell is wrong");
    EXPECT_EQ(message(LineOrientation::COLUMN, 0, HintKind::WRONG, 2),
              "Column 1: these 2 cells are wrong");
}

TEST(TeachingHint, APressHidesTheHintAndAChangeOfTheCellsToo) {
    Driver driver(play_puzzle({"#####", "#....", "#....", "#...#", "#...."}), false);
    driver.run({hint()});
    ASSERT_TRUE(driver.controller.hint());
    // Kept to show later that a hint shown again carries a higher revision, even though the board
    // is the same.
    const uint64_t shown = driver.controller.hint_revision();
    driver.run({hint()});
    EXPECT_FALSE(driver.controller.hint());
    EXPECT_TRUE(driver.controller.hint_cells().empty());
    EXPECT_TRUE(driver.controller.hinted_columns().empty());

    driver.run({hint()});
    EXPECT_GT(driver.controller.hint_revision(), shown);
    // Changes a cell through the pointer; the hint outlasts the stroke and goes with the idle
    // frame that follows.
    driver.run({press(2, 2, false), release(false)});
    EXPECT_TRUE(driver.controller.hint()) << "until the change is recorded";
    driver.run({idle()});
    EXPECT_FALSE(driver.controller.hint());
}

// A board from which line logic learns nothing (two solutions): the press still ends, with
// no hint.
TEST(TeachingHint, NoHintWhereNoLineCanBeWorkedOut) {
    // Each row and column has clue 1 in two cells, and both diagonals satisfy that, so no cell is
    // certain.
    Driver driver(play_puzzle({"#.", ".#"}), false);
    const uint64_t before = driver.controller.hint_revision();
    driver.run({hint()});
    EXPECT_FALSE(driver.controller.hint());
    // The revision rises even with nothing found, so a reader can tell that the press was
    // answered.
    EXPECT_GT(driver.controller.hint_revision(), before);
}

} // namespace

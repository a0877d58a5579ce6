// SPDX-License-Identifier: GPL-3.0-or-later
// The solution a puzzle file stores, as read_puzzle hands it to its callers.
#include "formats/puzzle_file.hpp"
#include "formats/puzzle_format.hpp"
#include "support/temporary_directory.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>

namespace {

// The filled cells of a grid, row by row as '1' and '0'; "" for a grid without cells.
std::string picture_of(const PuzzleGrid& grid) {
    std::string picture;
    for (const Cell& cell : grid.cells()) {
        EXPECT_FALSE(cell.is_unknown());
        picture += cell.is_filled() ? '1' : '0';
    }
    return picture;
}

PuzzleGrid goal_of(const std::string& text, PuzzleFormat format) {
    std::istringstream in(text);
    Puzzle puzzle;
    PuzzleGrid goal;
    read_puzzle(in, puzzle, format, &goal);
    EXPECT_EQ(puzzle.grid.cells().size(), 6u);
    return goal;
}

// 3 x 2 with the solutions 110 / 011 and 011 / 110.
const std::string non_header = "width 3\nheight 2\nrows\n2\n2\ncolumns\n1\n2\n1\n";

TEST(StoredSolution, ANonGoalLineThatSolvesTheCluesIsTheGoal) {
    struct Case {
        std::string extra;
        std::string expected;
    };
    const Case cases[] = {
        {"goal \"110011\"\n", "110011"},
        {"goal 110011\n", "110011"},
        {"goal \"011110\"\n", "011110"}, // the other solution
        {"", ""},
        // The line does not solve the clues, or is no picture of this puzzle.
        {"goal \"110110\"\n", ""},
        {"goal \"111111\"\n", ""},
        {"goal \"11001\"\n", ""},
        {"goal \"1100110\"\n", ""},
        {"goal \"11x011\"\n", ""},
        {"goal \"\"\n", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(picture_of(goal_of(non_header + c.extra, PuzzleFormat::NON)), c.expected)
            << c.extra;
        // Before the size is known the line is read all the same.
        EXPECT_EQ(picture_of(goal_of(c.extra + non_header, PuzzleFormat::NON)), c.expected)
            << c.extra;
    }
}

TEST(StoredSolution, TheGoalIsPaintedInTheCluesColour) {
    const PuzzleGrid goal =
        goal_of("color black 102030\n" + non_header + "goal \"110011\"\n", PuzzleFormat::NON);
    ASSERT_EQ(picture_of(goal), "110011");
    EXPECT_EQ(goal.at(0, 0).color, (Color{16, 32, 48}));
}

std::string xml_with_image(const std::string& image) {
    return R"(<puzzleset><puzzle defaultcolor="black">
<color name="white" char=".">fff</color><color name="black" char="X">000</color>
<clues type="rows"><line><count>2</count></line><line><count>2</count></line></clues>
<clues type="columns"><line><count>1</count></line><line><count>2</count></line>
<line><count>1</count></line></clues>
<solution type="goal"><image>)" +
           image + "</image></solution></puzzle></puzzleset>";
}

TEST(StoredSolution, TheXmlSolutionPictureIsTheGoalWhenItSolvesTheClues) {
    EXPECT_EQ(picture_of(goal_of(xml_with_image("|XX.|\n|.XX|"), PuzzleFormat::XML)), "110011");
    // Cells the picture leaves open are blank, as long as the clues still hold.
    EXPECT_EQ(picture_of(goal_of(xml_with_image("|XX?|\n|?XX|"), PuzzleFormat::XML)), "110011");
    EXPECT_EQ(picture_of(goal_of(xml_with_image("|XXX|\n|.X.|"), PuzzleFormat::XML)), "");
    EXPECT_EQ(picture_of(goal_of(xml_with_image("|XX?|\n|?X?|"), PuzzleFormat::XML)), "");
}

TEST(StoredSolution, FormatsWithoutOneGiveNoGoal) {
    std::istringstream non(non_header + "goal \"110011\"\n");
    Puzzle puzzle;
    read_puzzle(non, puzzle, PuzzleFormat::NON);
    for (PuzzleFormat format : {PuzzleFormat::G, PuzzleFormat::MK, PuzzleFormat::NIN}) {
        std::stringstream text;
        write_puzzle(text, puzzle, format);
        PuzzleGrid goal(3, 2); // what an earlier read left
        Puzzle again;
        read_puzzle(text, again, format, &goal);
        EXPECT_EQ(again.width(), 3);
        EXPECT_TRUE(goal.cells().empty()) << static_cast<int>(format);
    }
}

TEST(StoredSolution, LoadingAFileHandsOverItsGoalAndAFailedReadChangesNothing) {
    TemporaryDirectory folder("tavlo-goal-");
    const std::string path = (folder.root / "steps.NON").string();
    std::ofstream(path, std::ios::binary) << non_header << "goal \"110011\"\n";
    PuzzleGrid goal;
    const Puzzle puzzle = load_puzzle_file(path, &goal);
    EXPECT_EQ(picture_of(goal), "110011");
    EXPECT_EQ(puzzle.property("goal"), "110011");
    // The board itself starts empty.
    for (const Cell& cell : puzzle.grid.cells()) {
        EXPECT_TRUE(cell.is_unknown());
    }

    std::ofstream(path, std::ios::binary) << "goal \"110011\"\nwidth 3\nheight 2\nrows\n2\n";
    EXPECT_THROW(load_puzzle_file(path, &goal), InvalidPuzzleFile);
    EXPECT_EQ(picture_of(goal), "110011");
}

} // namespace

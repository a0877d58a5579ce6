// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/g_format.hpp"
#include "formats/non_format.hpp"
#include "formats/puzzle_format.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>

// Files written by other tools and puzzle sites, read from the shared corpus when present.

namespace {

// Reads sample puzzle files from the directory TAVLO_CORPUS_DIR and checks the sizes, clues,
// palettes, properties and goal grids that the readers make of them. Each test first asks
// corpus_present and skips itself when the directory is absent, before any file is opened. Whole
// puzzles mostly come through read_file, which takes the format from the file name; the tests that
// want a goal grid or just a summary open the stream themselves.
std::filesystem::path corpus_file(const std::string& name) {
    return std::filesystem::path(TAVLO_CORPUS_DIR) / name;
}

bool corpus_present() {
    return std::filesystem::is_directory(TAVLO_CORPUS_DIR);
}

Puzzle read_file(const std::string& name) {
    // Binary mode hands the reader the bytes as stored, line endings included. An exception from
    // read_puzzle passes through to the caller, which RejectsTheTriddler relies on.
    std::ifstream in(corpus_file(name), std::ios::binary);
    Puzzle puzzle;
    read_puzzle(in, puzzle, format_of(name));
    return puzzle;
}

// Every colour paints as many cells by the rows as by the columns; a misread colour table
// or clue line breaks that.
void expect_consistent_clues(const Puzzle& puzzle, const std::string& name) {
    // operator[] starts a new colour at zero, so a colour gets an entry as soon as one clue names
    // it, even a clue of length 0.
    std::map<Color, long> by_rows;
    std::map<Color, long> by_columns;
    for (const ClueList& clues : puzzle.row_clues) {
        for (const Clue& clue : clues) {
            by_rows[clue.color] += clue.length;
        }
    }
    for (const ClueList& clues : puzzle.column_clues) {
        for (const Clue& clue : clues) {
            by_columns[clue.color] += clue.length;
        }
    }
    // A clue of length 0 stands for an empty line and leaves an entry with the sum 0. If it occurs
    // among the rows but not among the columns, the maps would differ although no cell is painted
    // differently.
    std::erase_if(by_rows, [](const auto& item) { return item.second == 0; });
    std::erase_if(by_columns, [](const auto& item) { return item.second == 0; });
    EXPECT_EQ(by_rows, by_columns) << name;
    // When the maps agree, the colours of the rows are those of the columns too, so one loop
    // covers both.
    for (const auto& [color, count] : by_rows) {
        EXPECT_NE(puzzle.palette.find_color(color), nullptr) << name;
    }
}

} // namespace

TEST(Corpus, ReadsEveryRectangularPuzzle) {
    if (!corpus_present()) {
        GTEST_SKIP() << "no corpus at " << TAVLO_CORPUS_DIR;
    }
    struct Case {
        const char* file;
        int width; // 0: not checked
        int height;
        std::size_t colours; // palette entries besides the background in use; 0: not checked
    };
    const Case cases[] = {
        {"jwilk-data000.nin", 10, 10, 1},
        {"jwilk-data001.nin", 0, 0, 1},
        {"jwilk-data002.nin", 0, 0, 1},
        {"jwilk-data020.nin", 0, 0, 1},
        {"jwilk-data057.nin", 0, 0, 1},
        {"mikix-webpbn-00006.non", 20, 20, 1},
        {"mikix-webpbn-26167.non", 10, 10, 0},
        {"olsak-acorn.g", 50, 35, 4},
        {"olsak-rose.g", 39, 28, 7},
        {"olsak-bicycle.g", 20, 20, 1},
        {"olsak-alladin.g", 30, 23, 0},
        {"olsak-bird3.mk", 0, 0, 1},
        {"olsak-c++.mk", 0, 0, 1},
        {"olsak-owl.mk", 0, 0, 1},
    };
    for (const Case& c : cases) {
        Puzzle puzzle;
        // The puzzle is declared outside the macro because the later checks need it. A file that
        // cannot be read ends the test here instead of giving a row of follow-up failures.
        ASSERT_NO_THROW(puzzle = read_file(c.file)) << c.file;
        EXPECT_GT(puzzle.width(), 0) << c.file;
        EXPECT_GT(puzzle.height(), 0) << c.file;
        // The width decides for both sizes: a case gives either both or neither, since a height
        // beside a width of 0 would not be looked at.
        if (c.width != 0) {
            EXPECT_EQ(puzzle.width(), c.width) << c.file;
            EXPECT_EQ(puzzle.height(), c.height) << c.file;
        }
        EXPECT_EQ(puzzle.row_clues.size(), static_cast<std::size_t>(puzzle.height())) << c.file;
        EXPECT_EQ(puzzle.column_clues.size(), static_cast<std::size_t>(puzzle.width())) << c.file;
        expect_consistent_clues(puzzle, c.file);
        if (c.colours != 0) {
            // This changes the palette, so it comes after the clue check. The background remains
            // as an entry of its own: olsak-rose.g must end with 8 entries for its 7 colours.
            puzzle.remove_unused_colors();
            EXPECT_EQ(puzzle.palette.size() - 1, c.colours) << c.file;
        }
    }
}

// The goal lines of the puzzle site's files are their solutions, and reading hands them on.
TEST(Corpus, TheGoalLinesOfNonFilesSolveTheirPuzzles) {
    if (!corpus_present()) {
        GTEST_SKIP() << "no corpus at " << TAVLO_CORPUS_DIR;
    }
    for (const char* name : {"mikix-webpbn-00006.non", "mikix-webpbn-26167.non"}) {
        std::ifstream in(corpus_file(name), std::ios::binary);
        Puzzle puzzle;
        PuzzleGrid goal;
        read_puzzle(in, puzzle, format_of(name), &goal);
        // The snapshot is about to replace the puzzle's cells, so a goal of another size must stop
        // the test first.
        ASSERT_EQ(goal.cells().size(), puzzle.grid.cells().size()) << name;
        puzzle.restore(goal.snapshot());
        // The lines are brought up to date after the restore, so that is_solved judges the cells
        // of the goal.
        puzzle.update_lines(false);
        EXPECT_TRUE(puzzle.is_solved()) << name;
    }
}

TEST(Corpus, KeepsUnknownKeysAndTextAsRead) {
    if (!corpus_present()) {
        GTEST_SKIP() << "no corpus at " << TAVLO_CORPUS_DIR;
    }
    Puzzle cat = read_file("mikix-webpbn-00006.non");
    EXPECT_EQ(cat.property("license"), "CC-BY-3.0");
    EXPECT_TRUE(cat.property("goal").has_value());
    EXPECT_EQ(cat.property("catalogue"), "webpbn.com #6");
    EXPECT_EQ(cat.property("copyright"), "\xC2\xA9 2004 Jan Wolter");

    std::ifstream in(corpus_file("olsak-rose.g"), std::ios::binary);
    PuzzleSummary summary;
    // The summary has a reader of its own; 39 by 28 is the size the full reader must give for the
    // same file above.
    g_format::read_summary(in, summary);
    EXPECT_EQ(summary.width, 39);
    EXPECT_EQ(summary.height, 28);
    EXPECT_TRUE(summary.multicolor);
}

TEST(Corpus, TriangleCellsReadAsDistinctEntries) {
    if (!corpus_present()) {
        GTEST_SKIP() << "no corpus at " << TAVLO_CORPUS_DIR;
    }
    Puzzle alladin = read_file("olsak-alladin.g");
    // The doubled backslash is one character in the name. Both the direction of the stroke and the
    // order of the two colours tell the entries apart.
    for (const char* name : {"black/orange", "black\\orange", "orange/black", "orange\\black"}) {
        EXPECT_NE(alladin.palette.find(name), nullptr) << name;
    }
    // Clues hold a colour and not a name, so two entries of the same colour could not be told
    // apart in a puzzle. Starting j at i + 1 compares each pair once and no entry with itself.
    for (std::size_t i = 0; i < alladin.palette.size(); ++i) {
        for (std::size_t j = i + 1; j < alladin.palette.size(); ++j) {
            EXPECT_NE(alladin.palette.entry(i).color, alladin.palette.entry(j).color);
        }
    }
    EXPECT_EQ(alladin.palette.at("background").color, (Color{255, 255, 255}));
}

TEST(Corpus, RejectsTheTriddler) {
    if (!corpus_present()) {
        GTEST_SKIP() << "no corpus at " << TAVLO_CORPUS_DIR;
    }
    EXPECT_THROW(read_file("olsak-tkocka.g"), InvalidPuzzleFile);
}

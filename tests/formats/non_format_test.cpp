// SPDX-License-Identifier: GPL-3.0-or-later
#include "format_test_support.hpp"
#include "formats/non_format.hpp"

#include <gtest/gtest.h>
#include <sstream>

namespace {

// Checks the NON format: keyword lines in the header, clue blocks opened by rows and columns, the
// written text and the summary reader. Full reads go through read_text, while summary_of calls
// non_format::read_summary directly. Broken sizes and blocks raise InvalidPuzzleFile, but unknown
// colour names and clue numbers too large to convert raise std::out_of_range, and the tests have
// to keep the two apart.
const Color black{0, 0, 0};
const Color red{255, 0, 0};
const Color blue{0, 0, 255};

// The blank lines between row clues do not count: the rows are 1, 2 and 0, the columns 2 and 1. An
// empty row therefore has to be written as 0, unlike in the G format.
const char* const two_by_three = "width 2\nheight 3\n\nrows\n1\n\n2\n\n0\ncolumns\n2\n1\n";

PuzzleSummary summary_of(const std::string& text) {
    std::istringstream in(text);
    PuzzleSummary summary;
    non_format::read_summary(in, summary);
    return summary;
}

} // namespace

TEST(NonFormat, SizeKeysIncludingRowsAndColumnsWithAValue) {
    // "rows N" counts rows and "columns N" columns, as files from other tools expect.
    Puzzle puzzle =
        read_text("rows 3\ncolumns 2\nrows\n1\n1\n1\ncolumns\n3\n0\n", PuzzleFormat::NON);
    // "rows 3" sets the height, while the later "rows" without a value opens the clue block.
    EXPECT_EQ(puzzle.height(), 3);
    EXPECT_EQ(puzzle.width(), 2);
    EXPECT_EQ(puzzle.column_clues[1], black_clues({0}));

    PuzzleSummary summary = summary_of("title \"T\"\nrows 5\ncolumns 7\n");
    EXPECT_EQ(summary.height, 5);
    EXPECT_EQ(summary.width, 7);
}

TEST(NonFormat, ClueBlocksSkipBlankLinesAndCountNonEmptyOnes) {
    Puzzle puzzle = read_text(two_by_three, PuzzleFormat::NON);
    ASSERT_EQ(puzzle.row_clues.size(), 3u);
    EXPECT_EQ(puzzle.row_clues[1], black_clues({2}));
    EXPECT_EQ(puzzle.row_clues[2], black_clues({0}));
    // The grid is sized from the header, 2 * 3 cells, and reading clues does not fill it.
    EXPECT_EQ(puzzle.grid.cells().size(), 6u);
    EXPECT_TRUE(puzzle.grid.cells()[0].is_unknown());
    // All three rows are marked dirty after a read.
    EXPECT_EQ(puzzle.dirty_rows.size(), 3u);
}

TEST(NonFormat, ClueLinesWithColourNames) {
    // The text stops after the rows block; the reader accepts a missing columns block, so each
    // case needs only one clue line.
    const std::string header = "width 8\nheight 1\ncolor red FF0000 r\ncolor blue 0000FF\nrows\n";
    struct Case {
        const char* line;
        ClueList expected;
    };
    // A colour name applies to the numbers after it until the next name, and each line starts in
    // black. In "2red 1" the 2 therefore stays black although the name touches it. Commas, colons
    // and tabs only separate. A 0 among other clues is dropped, so "3 0 2" gives 3 and 2, but a
    // lone 0 is kept.
    const Case cases[] = {
        {"red: 3, 1 blue 2", clues({{3, red}, {1, red}, {2, blue}})},
        {"2red 1", clues({{2, black}, {1, red}})},
        {"0", clues({{0, black}})},
        {"1\t2:3", black_clues({1, 2, 3})},
        {"3 0 2", black_clues({3, 2})},
    };
    for (const Case& c : cases) {
        Puzzle puzzle = read_text(header + c.line + "\n", PuzzleFormat::NON);
        EXPECT_EQ(puzzle.row_clues.at(0), c.expected) << c.line;
    }
    Puzzle puzzle = read_text(header + "1\n", PuzzleFormat::NON);
    EXPECT_EQ(puzzle.palette.at("red").symbol, 'r');
    // The colour line for blue ends without a symbol, which is stored as 0.
    EXPECT_EQ(puzzle.palette.at("blue").symbol, 0);
    EXPECT_THROW(read_text(header + "green 1\n", PuzzleFormat::NON), std::out_of_range);
}

TEST(NonFormat, RedefinedBlackIsTheStartColourOfEveryLine) {
    Puzzle puzzle = read_text("width 1\nheight 1\ncolor black 102030 X\nrows\n1\ncolumns\n1\n",
                              PuzzleFormat::NON);
    // The color line replaces the default black instead of adding an entry, leaving background and
    // black.
    EXPECT_EQ(puzzle.palette.size(), 2u);
    // The components are hexadecimal: 10, 20 and 30 are 16, 32 and 48.
    EXPECT_EQ(puzzle.row_clues[0], clues({{1, Color{16, 32, 48}}}));
}

TEST(NonFormat, PropertiesAreCaseInsensitiveKeptAsReadAndOnlyKnownOnesWritten) {
    Puzzle puzzle = read_text("TITLE \"Caf&eacute;\"\ngoal \"0101\"\nlicense CC-BY-3.0\n"
                              "copyright \"&copy; 2004\"\nwidth 1\nheight 1\nrows\n1\ncolumns\n1\n",
                              PuzzleFormat::NON);
    EXPECT_EQ(puzzle.property("title"), "Caf&eacute;");
    EXPECT_EQ(puzzle.property("goal"), "0101");
    // A value without quotes is taken as it stands.
    EXPECT_EQ(puzzle.property("license"), "CC-BY-3.0");
    // goal and license are absent although the puzzle holds them, and the entities go out
    // undecoded.
    EXPECT_EQ(write_text(puzzle, PuzzleFormat::NON),
              "title \"Caf&eacute;\"\ncopyright \"&copy; 2004\"\nwidth 1\nheight 1\n\nrows\n1\n\n"
              "columns\n1\n");
}

TEST(NonFormat, PropertyValuesRoundTripThroughEscapes) {
    Puzzle puzzle = read_text(two_by_three, PuzzleFormat::NON);
    // An unescaped newline would end the property line and an unescaped quote would end the value.
    // The backslashes in the next value would be taken for the start of escapes.
    puzzle.properties["title"] = "say \"hi\"\\ \n\ttab";
    puzzle.properties["by"] = "C:\\Users\\me";
    Puzzle back = read_text(write_text(puzzle, PuzzleFormat::NON), PuzzleFormat::NON);
    // The puzzle was itself read from text with a blank line in its header, so both maps hold the
    // empty key and nothing has to be erased before comparing.
    EXPECT_EQ(back.properties, puzzle.properties);
}

TEST(NonFormat, WriterListsOnlyColoursBeyondTheDefaultPalette) {
    Puzzle single = read_text(two_by_three, PuzzleFormat::NON);
    EXPECT_EQ(write_text(single, PuzzleFormat::NON).find("color"), std::string::npos);

    Puzzle multi =
        read_text("width 2\nheight 1\ncolor red FF0000 r\nrows\n1 red 1\ncolumns\n1\nred 1\n",
                  PuzzleFormat::NON);
    // Once a further colour is in use, black is listed as well. Clues name a colour only where it
    // changes, and since a line starts in black, the first row is "1, red: 1" with no name before
    // the first number.
    EXPECT_EQ(write_text(multi, PuzzleFormat::NON),
              "width 2\nheight 1\n\ncolor black 000000 X\ncolor red FF0000 r\n\nrows\n1, red: 1\n\n"
              "columns\n1\nred: 1\n");
}

TEST(NonFormat, MulticolourRoundTrip) {
    Puzzle puzzle(default_multicolor_palette());
    puzzle.properties = {{"title", "Flags"}, {"by", "me"}, {"collection", "C"}, {"id", "7"}};
    // Red and blue touch in row 0, and green and black touch in column 3, so colour changes are
    // tested in both directions; the untouched lines have to survive as 0.
    puzzle.set_filled(0, 0, red);
    puzzle.set_filled(1, 0, blue);
    puzzle.set_filled(3, 2, Color{0, 176, 0});
    puzzle.set_filled(3, 3, black);
    puzzle.update_lines(true);
    Puzzle back = read_text(write_text(puzzle, PuzzleFormat::NON), PuzzleFormat::NON);
    EXPECT_EQ(back.width(), 10);
    EXPECT_EQ(back.height(), 10);
    EXPECT_EQ(back.row_clues, puzzle.row_clues);
    EXPECT_EQ(back.column_clues, puzzle.column_clues);
    back.properties.erase(""); // blank lines are stored under the empty key
    EXPECT_EQ(back.properties, puzzle.properties);
    // Only colours in use are expected back, so unused ones are removed from a copy before the
    // whole palettes are compared.
    Puzzle expected_palette = puzzle;
    expected_palette.remove_unused_colors();
    EXPECT_EQ(back.palette, expected_palette.palette);
}

TEST(NonFormat, ColourNamesFromOtherFormatsStillReadBack) {
    Puzzle puzzle;
    puzzle.grid = PuzzleGrid(2, 1);
    // Both names clash with the clue syntax: one contains spaces and the other starts with a
    // digit, so "2nd" could be read as a clue of 2. Only the clues are compared afterwards, so the
    // names themselves may change.
    puzzle.palette.set_color(Color{156, 242, 0}, "super light green", 'z');
    puzzle.palette.set_color(Color{1, 2, 3}, "2nd", 0);
    puzzle.row_clues = {clues({{1, Color{156, 242, 0}}, {1, Color{1, 2, 3}}})};
    puzzle.column_clues = {clues({{1, Color{156, 242, 0}}}), clues({{1, Color{1, 2, 3}}})};
    Puzzle back = read_text(write_text(puzzle, PuzzleFormat::NON), PuzzleFormat::NON);
    EXPECT_EQ(back.row_clues, puzzle.row_clues);
    EXPECT_EQ(back.column_clues, puzzle.column_clues);
}

TEST(NonFormat, CrlfAndMissingFinalNewlineReadTheSame) {
    std::string crlf;
    for (char c : std::string(two_by_three)) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    std::string unterminated(two_by_three);
    // Drops the last newline, so the final column clue ends at the end of the input.
    unterminated.pop_back();
    Puzzle plain = read_text(two_by_three, PuzzleFormat::NON);
    for (const std::string& text : {crlf, unterminated}) {
        Puzzle other = read_text(text, PuzzleFormat::NON);
        EXPECT_EQ(other.row_clues, plain.row_clues);
        EXPECT_EQ(other.column_clues, plain.column_clues);
    }
}

TEST(NonFormat, RejectsBrokenSizesAndBlocks) {
    struct Case {
        const char* text;
        const char* message;
    };
    const char* const mismatch =
        "non_format::read_clues: number of clue lines does not match puzzle dimensions";
    // A bare "height" is an error, whereas a bare "rows" opens a block. 99999999999 is reported as
    // invalid, but 1025 as over the limit. The mismatch cases are too few rows at the end of the
    // input, too few before "columns", and one row too many. A size may not change once its block
    // has been read, because the clue count was checked against the old value.
    const Case cases[] = {
        {"width x\n", "non_format::read: invalid puzzle width"},
        {"height\n", "non_format::read: invalid puzzle height"},
        {"width 99999999999\n", "non_format::read: invalid puzzle width"},
        {"width -3\n", "non_format::read: invalid puzzle width"},
        {"width 1025\n", "non_format::read: puzzle width exceeds the limit of 1024"},
        {"rows 2000\n", "non_format::read: puzzle height exceeds the limit of 1024"},
        {"width 2\nheight 3\nrows\n1\n1\n", mismatch},
        {"width 2\nheight 3\nrows\n1\n1\ncolumns\n1\n1\n", mismatch},
        {"width 2\nheight 2\nrows\n1\n1\n1\ncolumns\n1\n1\n", mismatch},
        {"width 1\nheight 1\nrows\n1\nheight 2\n",
         "non_format::read: height changed after the rows block"},
        {"width 1\nheight 1\ncolumns\n1\nwidth 3\n",
         "non_format::read: width changed after the columns block"},
        {"width 1\nheight 1\nrows\n1\nrows\n1\n", "non_format::read: rows block repeated"},
        {"width 1\nheight 1\ncolumns\n1\ncolumns\n1\n", "non_format::read: columns block repeated"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rejection_of(c.text, PuzzleFormat::NON), c.message) << c.text;
    }
    // An oversized clue number raises std::out_of_range here, unlike an oversized width, and
    // rejection_of would not catch it.
    EXPECT_THROW(read_text("width 1\nheight 1\nrows\n99999999999\n", PuzzleFormat::NON),
                 std::out_of_range);
    // Restating the same size after a block is harmless.
    EXPECT_EQ(rejection_of("width 1\nheight 1\nrows\n1\nheight 1\ncolumns\n1\n", PuzzleFormat::NON),
              "");
}

TEST(NonFormat, FailedReadLeavesTheTargetUnchanged) {
    Puzzle target = read_text(two_by_three, PuzzleFormat::NON);
    Puzzle before = target;
    // One of three row clues is present, so the failure comes after the header and a clue line
    // have been read; clues stored directly into target would show up in the comparison.
    std::istringstream in("width 2\nheight 3\nrows\n1\n");
    EXPECT_THROW(read_puzzle(in, target, PuzzleFormat::NON), InvalidPuzzleFile);
    EXPECT_EQ(target.grid, before.grid);
    EXPECT_EQ(target.row_clues, before.row_clues);
    EXPECT_EQ(target.properties, before.properties);
}

TEST(NonFormat, SummaryReadsTheHeaderAndMarksColourPuzzles) {
    PuzzleSummary plain =
        summary_of("title \"Cat\"\nby \"Jan\"\ncollection \"Pets\"\nid \"6\"\nwidth 20\nheight 15\n"
                   "color black 000000 X\nrows\n1\n");
    EXPECT_EQ(plain.title, "Cat");
    EXPECT_EQ(plain.by, "Jan");
    EXPECT_EQ(plain.collection, "Pets");
    EXPECT_EQ(plain.id, "6");
    EXPECT_EQ(plain.width, 20);
    EXPECT_EQ(plain.height, 15);
    // Listing black with its default value does not make a puzzle multicoloured.
    EXPECT_FALSE(plain.multicolor);

    EXPECT_TRUE(summary_of("width 2\ncolor red FF0000 r\n").multicolor);

    // The summary reader does not throw on a bad size: it stops at "height zz", keeps the title
    // and width read so far, and never reaches the "by" line.
    PuzzleSummary broken = summary_of("title \"A\"\nwidth 5\nheight zz\nby \"never read\"\n");
    EXPECT_EQ(broken.title, "A");
    EXPECT_EQ(broken.width, 5);
    EXPECT_EQ(broken.height, 0);
    EXPECT_EQ(broken.by, "");
}

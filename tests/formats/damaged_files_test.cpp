// SPDX-License-Identifier: GPL-3.0-or-later
#include "format_test_support.hpp"
#include "formats/format_errors.hpp"
#include "formats/g_format.hpp"
#include "formats/mk_format.hpp"
#include "formats/nin_format.hpp"
#include "formats/non_format.hpp"
#include "formats/puzzle_format.hpp"

#include <cstdio>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>

// Damaged files must end in an exception or a puzzle, never in a crash, a hang or a huge
// allocation. Each seed file is mutated many times; the sanitizer build makes faults visible.

namespace {

// Tries the readers on three kinds of bad input: random edits of small seed files, clues that need
// more cells than their line has, and too many colours. The first test sends each text from mutate
// through the full reader and then through the summary reader. The second looks at the message
// that rejection_of brings back, and the third builds files with puzzle_with_colours at the limit
// and one above it.
struct Seed {
    PuzzleFormat format;
    const char* text;
};

// The first line of .mk gives the height before the width and that of .nin the width before the
// height, so "2 3" and "3 2" here both mean three columns and two rows.
const Seed seeds[] = {
    {PuzzleFormat::NON, "title \"T\"\nwidth 3\nheight 2\ncolor red FF0000 r\nrows\n1, red 1\n3\n"
                        "columns\n2\nred: 1\n1\n"},
    {PuzzleFormat::G, "Cat: Tom\n#d\n   0:   #FFFFFF   background\n   b:X  #000000   black\n"
                      "   r:@  #FF0000   red\n   t:/  black/red\n: rows\n1b 1r\n2t\n: columns\n1b\n"
                      "1r 1t\n1t\n"},
    {PuzzleFormat::MK, "2 3\n1 1\n3\n#\n2\n1\n2\n"},
    {PuzzleFormat::NIN, "3 2\n1 1\n3\n2\n1\n2\n"},
};

// Works on its own copy of the text and makes one to four edits, fewer if an erasure empties it.
// The generator is taken by reference, so that each call goes on in the sequence instead of
// repeating the same edits.
std::string mutate(std::string text, std::mt19937& random) {
    const char pieces[] = "0123456789-+#:|,. \n\r\t\"\\rbXx9";
    std::uniform_int_distribution<int> kind(0, 3);
    int edits = std::uniform_int_distribution<int>(1, 4)(random);
    for (int e = 0; e < edits && !text.empty(); ++e) {
        // Both ends of the range can be drawn. With an empty text, size() - 1 would wrap round to
        // a huge number, which the loop condition prevents.
        std::size_t at = std::uniform_int_distribution<std::size_t>(0, text.size() - 1)(random);
        // sizeof counts the terminating zero as well, so the last real character is at sizeof
        // pieces - 2.
        char piece =
            pieces[std::uniform_int_distribution<std::size_t>(0, sizeof pieces - 2)(random)];
        switch (kind(random)) {
        case 0:
            text[at] = piece;
            break;
        case 1:
            text.insert(at, 1, piece);
            break;
        case 2:
            text.erase(at, 1);
            break;
        default:
            // Put in front of a digit, this makes a number far beyond the limits: "width 3" can
            // become "width 999993".
            text.insert(at, "99999");
            break;
        }
    }
    return text;
}

// The call inside passes three arguments and so reaches the readers' function, not this helper of
// two.
void read_summary(const std::string& text, PuzzleFormat format) {
    std::istringstream in(text);
    PuzzleSummary summary;
    read_summary(in, summary, format);
}

} // namespace

TEST(DamagedFiles, ReadersFailCleanlyAndSummariesNeverThrow) {
    // The fixed seed gives the same texts on each run with the same standard library, so a failure
    // can be repeated. The text is printed with it.
    std::mt19937 random(7);
    for (const Seed& seed : seeds) {
        for (int i = 0; i < 3000; ++i) {
            std::string text = mutate(seed.text, random);
            std::istringstream in(text);
            Puzzle puzzle;
            // A refusal is as good a result as a puzzle, so the handler does nothing. A failed
            // ASSERT normally returns from the test instead of throwing, so the handler does not
            // hide it.
            try {
                read_puzzle(in, puzzle, seed.format);
                ASSERT_LE(puzzle.width(), 1024) << text;
                ASSERT_LE(puzzle.height(), 1024) << text;
                for (const auto& lists : {puzzle.row_clues, puzzle.column_clues}) {
                    for (const ClueList& clues : lists) {
                        for (const Clue& clue : clues) {
                            ASSERT_GE(clue.length, 0) << text;
                        }
                    }
                }
                // A puzzle that reads may have no clue lists for a direction, but never a number
                // of lists that differs from its size, because code that walks the lines by index
                // would run past the end.
                ASSERT_TRUE(puzzle.row_clues.empty() ||
                            puzzle.row_clues.size() == static_cast<std::size_t>(puzzle.height()))
                    << text;
                ASSERT_TRUE(puzzle.column_clues.empty() ||
                            puzzle.column_clues.size() == static_cast<std::size_t>(puzzle.width()))
                    << text;
            } catch (const std::exception&) {
            }
            // The summary reader gets the same text even when the full reader has refused it, and
            // it must not throw at all.
            ASSERT_NO_THROW(read_summary(text, seed.format)) << text;
        }
    }
}

TEST(DamagedFiles, CluesThatCannotFitTheirLineAreRefusedNamingTheLine) {
    struct Case {
        const char* what;
        std::string text;
        PuzzleFormat format;
        std::string rejection; // "" when the puzzle reads
    };
    // This makes one row of four million characters. Its refusal must name the row just as the
    // short "3 2" does.
    std::string two_million_clues;
    for (int i = 0; i < 2'000'000; ++i) {
        two_million_clues += "1 ";
    }
    const std::string five_columns = "columns\n1\n1\n1\n1\n1\n";
    // Runs of one colour need a gap between them: "2 2" takes 2 + 1 + 2 = 5 cells and fits in
    // five, while "3 2" takes 6. Runs of different colours need none, so 2 black and 1 red fill a
    // row of 3. In the .g case the five column lines make the row 5 wide.
    const Case cases[] = {
        {"a full row", "width 5\nheight 1\nrows\n2 2\n" + five_columns, PuzzleFormat::NON, ""},
        {"one cell too many", "width 5\nheight 1\nrows\n3 2\n" + five_columns, PuzzleFormat::NON,
         "the clues of row 1 need more than the 5 cells it has"},
        {"runs of different colours touch",
         "width 3\nheight 1\ncolor red FF0000 r\nrows\n2 red 1\ncolumns\n1\n1\nred 1\n",
         PuzzleFormat::NON, ""},
        {"a column", "3 2\n1\n1\n1\n1 1\n1\n", PuzzleFormat::NIN,
         "the clues of column 2 need more than the 2 cells it has"},
        {"two million clues in a row of five",
         "width 5\nheight 1\nrows\n" + two_million_clues + "\n" + five_columns, PuzzleFormat::NON,
         "the clues of row 1 need more than the 5 cells it has"},
        {"a format whose size comes from the clues", ": rows\n3 2\n: columns\n1\n1\n1\n1\n1\n",
         PuzzleFormat::G, "read_puzzle: the clues of row 1 need 6 cells, but the row has only 5"},
    };
    for (const Case& c : cases) {
        const std::string rejection = rejection_of(c.text, c.format);
        if (c.rejection.empty()) {
            EXPECT_EQ(rejection, "") << c.what;
        } else {
            // The expected text has to occur somewhere in the message, which may have more around
            // it, such as the name of the reader.
            EXPECT_NE(rejection.find(c.rejection), std::string::npos)
                << c.what << ": " << rejection;
        }
    }
}

namespace {

// A file declaring `colours` colours besides the background, each used by one clue of a
// puzzle `colours` cells wide.
std::string puzzle_with_colours(PuzzleFormat format, int colours) {
    // Gives a different colour for each i from 0 to 255: 0 becomes 00FF00 and 31 becomes 1FE000.
    // Red and green add up to 255, so neither black nor white can come out and clash with the
    // background or a default colour.
    const auto hex = [](int i) {
        char text[16];
        std::snprintf(text, sizeof text, "%02X%02X%02X", i, 255 - i, 0);
        return std::string(text);
    };
    std::string text;
    std::string row;
    std::string columns;
    if (format == PuzzleFormat::NON) {
        text = "width " + std::to_string(colours) + "\nheight 1\n";
        // For two colours the row is " c0 1 c1 1" and the columns are "c0 1" and "c1 1": one
        // painted cell per column, with no gaps since the neighbours differ in colour.
        for (int i = 0; i < colours; ++i) {
            text += "color c" + std::to_string(i) + " " + hex(i) + "\n";
            row += " c" + std::to_string(i) + " 1";
            columns += "c" + std::to_string(i) + " 1\n";
        }
        return text + "rows\n" + row + "\ncolumns\n" + columns;
    }
    if (format == PuzzleFormat::G) {
        text = "#d\n   0:   #FFFFFF   background\n";
        // There are 36 symbols, one per colour, so this branch can serve no more than 36 colours.
        const std::string symbols = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJ";
        for (int i = 0; i < colours; ++i) {
            text += std::string("   ") + symbols[i] + ":  #" + hex(i) + "   c" + std::to_string(i) +
                    "\n";
            row += " 1" + std::string(1, symbols[i]);
            columns += "1" + std::string(1, symbols[i]) + "\n";
        }
        return text + ": rows\n" + row + "\n: columns\n" + columns;
    }
    // Whatever is neither NON nor G is written as XML.
    text = "<puzzle>";
    for (int i = 0; i < colours; ++i) {
        text += "<color name=\"c" + std::to_string(i) + "\">" + hex(i) + "</color>";
        row += "<count color=\"c" + std::to_string(i) + "\">1</count>";
        columns += "<line><count color=\"c" + std::to_string(i) + "\">1</count></line>";
    }
    return text + "<clues type=\"rows\"><line>" + row + "</line></clues><clues type=\"columns\">" +
           columns + "</clues></puzzle>";
}

} // namespace

// A puzzle has at most as many colours as the solver tells apart (31 besides the
// background): every reader refuses more, so that what reads can be analysed, and a table of
// thousands of colour lines is refused after 32 of them instead of costing quadratic time.
TEST(DamagedFiles, MoreColoursThanTheSolverHandlesAreRefused) {
    for (PuzzleFormat format : {PuzzleFormat::NON, PuzzleFormat::G, PuzzleFormat::XML}) {
        for (const int colours : {31, 32}) {
            std::istringstream in(puzzle_with_colours(format, colours));
            Puzzle puzzle;
            if (colours == 31) {
                EXPECT_NO_THROW(read_puzzle(in, puzzle, format)) << static_cast<int>(format);
                // Entries that no clue uses, should the reader have added some, must not count
                // against the 31 that the file declares.
                puzzle.remove_unused_colors();
                EXPECT_EQ(puzzle.palette.color_count(), 31u);
                continue;
            }
            try {
                read_puzzle(in, puzzle, format);
                ADD_FAILURE() << static_cast<int>(format) << ": 32 colours read";
            } catch (const InvalidPuzzleFile& error) {
                // Only the end is compared, because the start of the message differs between
                // readers. An exception of another type is not caught here and fails the test.
                EXPECT_TRUE(std::string(error.what()).ends_with(": too many colors"))
                    << error.what();
            }
        }
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "format_test_support.hpp"
#include "formats/mk_format.hpp"
#include "formats/nin_format.hpp"

#include <gtest/gtest.h>
#include <sstream>

namespace {

// Covers two formats with nearly the same body: a size line, then one line of numbers per row and
// per column. MK gives the height first and NIN the width, and the test puzzle's unequal sides
// make a swap visible. The NIN clue errors expected here carry the mk_format::read_clues prefix,
// so changing that wording affects both formats. Neither keeps colours: clues come back black, and
// a puzzle with two colours besides the background is refused.
const Color red{255, 0, 0};
const Color blue{0, 0, 255};
const char* const mk_mismatch =
    "mk_format::read_clues: number of clue lines does not match puzzle dimensions";

// Two rows, three columns: row clues "3" and "1 1", columns "2", "1", "2"; no empty lines.
Puzzle two_by_three(const Color& first, const Color& second) {
    Puzzle puzzle(default_multicolor_palette());
    // Width comes first here and x comes first in set_filled. Cell (1, 1) is left unfilled, which
    // splits the second row into 1 1.
    puzzle.resize(3, 2);
    puzzle.set_filled(0, 0, first);
    puzzle.set_filled(1, 0, first);
    puzzle.set_filled(2, 0, first);
    puzzle.set_filled(0, 1, second);
    puzzle.set_filled(2, 1, second);
    puzzle.update_lines(true);
    return puzzle;
}

} // namespace

TEST(MkNinFormat, SizeLineOrderDiffers) {
    Puzzle puzzle = two_by_three(Color{0, 0, 0}, Color{0, 0, 0});
    // MK puts "#" between the row and column clues; NIN has no separator, so its reader must rely
    // on the size line to tell where the columns begin.
    EXPECT_EQ(write_text(puzzle, PuzzleFormat::MK), "2 3\n3\n1 1\n#\n2\n1\n2\n");
    EXPECT_EQ(write_text(puzzle, PuzzleFormat::NIN), "3 2\n3\n1 1\n2\n1\n2\n");
    for (PuzzleFormat format : {PuzzleFormat::MK, PuzzleFormat::NIN}) {
        Puzzle back = read_text(write_text(puzzle, format), format);
        EXPECT_EQ(back.width(), 3);
        EXPECT_EQ(back.height(), 2);
        EXPECT_EQ(back.row_clues, puzzle.row_clues);
        EXPECT_EQ(back.column_clues, puzzle.column_clues);
    }
}

TEST(MkNinFormat, ColoursAreRefused) {
    // One colour besides the background is a single-colour puzzle, whatever the colour.
    Puzzle red_only = two_by_three(red, red);
    Puzzle back = read_text(write_text(red_only, PuzzleFormat::MK), PuzzleFormat::MK);
    // The file holds only numbers, so the red clues return as black.
    EXPECT_EQ(back.row_clues[1], black_clues({1, 1}));

    Puzzle two_colours = two_by_three(red, blue);
    const std::pair<PuzzleFormat, const char*> refusals[] = {
        {PuzzleFormat::MK, "mk_format::write: multicolor puzzles are not supported by .mk format"},
        {PuzzleFormat::NIN,
         "nin_format::write: multicolor puzzles are not supported by .nin format"},
    };
    for (const auto& [format, message] : refusals) {
        std::ostringstream out;
        try {
            write_puzzle(out, two_colours, format);
            FAIL() << "a multicolour puzzle was written as " << message;
        } catch (const UnsupportedFeature& error) {
            EXPECT_STREQ(error.what(), message);
        }
        // The refusal has to come before the first byte is written, or a partial file would be
        // left behind.
        EXPECT_EQ(out.str(), "");
    }
}

TEST(MkNinFormat, EmptyLinesZerosCrlfAndAMissingSeparator) {
    struct Case {
        const char* text;
        PuzzleFormat format;
    };
    // The first text has no "#", so the size decides that three lines are rows: 2, 0 and an empty
    // one. The second has CRLF endings, and both it and the third lack a final newline.
    const Case cases[] = {
        {"3 2\n2\n0\n\n1\n1\n", PuzzleFormat::MK},
        {"3 2\r\n2\r\n0\r\n0\r\n#\r\n1\r\n1", PuzzleFormat::MK},
        {"2 3\n2\n\n0\n1\n1", PuzzleFormat::NIN},
    };
    for (const Case& c : cases) {
        Puzzle puzzle = read_text(c.text, c.format);
        ASSERT_EQ(puzzle.height(), 3) << c.text;
        ASSERT_EQ(puzzle.width(), 2) << c.text;
        EXPECT_EQ(puzzle.row_clues[0], black_clues({2})) << c.text;
        // A written 0 and an empty line both become a single clue of 0.
        EXPECT_EQ(puzzle.row_clues[1], black_clues({0})) << c.text;
        EXPECT_EQ(puzzle.row_clues[2], black_clues({0})) << c.text;
        EXPECT_EQ(puzzle.column_clues[1], black_clues({1})) << c.text;
    }
}

TEST(MkNinFormat, Rejections) {
    struct Case {
        const char* text;
        PuzzleFormat format;
        const char* message;
    };
    // The mismatches are one row short before "#", one column short, and three lines where NIN
    // needs 2 + 2. "2000 1" has no clue lines at all, so the size limit must be checked before the
    // clues, or the mismatch message would appear instead. In "0 -2" the negative number follows a
    // zero and must still be found.
    const Case cases[] = {
        {"2 2\n1\n#\n1\n1\n", PuzzleFormat::MK, mk_mismatch},
        {"2 2\n1\n1\n#\n1\n", PuzzleFormat::MK, mk_mismatch},
        {"2 2\n1\n1\n1\n", PuzzleFormat::NIN, mk_mismatch},
        {"1 1\n-1\n1\n", PuzzleFormat::MK, "mk_format::read_clues: negative clue number"},
        {"1 1\n1\n0 -2\n", PuzzleFormat::NIN, "mk_format::read_clues: negative clue number"},
        {"2000 1\n", PuzzleFormat::MK, "mk_format::read: puzzle height exceeds the limit of 1024"},
        {"1 99999999999\n", PuzzleFormat::MK,
         "mk_format::read: puzzle width exceeds the limit of 1024"},
        {"1025 1\n", PuzzleFormat::NIN, "nin_format::read: puzzle width exceeds the limit of 1024"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rejection_of(c.text, c.format), c.message) << c.text;
    }
    // Negative or missing sizes are 0: an empty puzzle, not an error.
    Puzzle empty = read_text("-4\n", PuzzleFormat::MK);
    // The height of -4 becomes 0 and the absent width is 0 too.
    EXPECT_EQ(empty.width(), 0);
    EXPECT_EQ(empty.height(), 0);
}

TEST(MkNinFormat, SummariesReadOnlyTheSizeLine) {
    // "garbage" is no valid clue line, so this passes only if the summary does not parse the
    // clues.
    std::istringstream mk("2 3\ngarbage\n");
    PuzzleSummary mk_summary;
    mk_format::read_summary(mk, mk_summary);
    EXPECT_EQ(mk_summary.height, 2);
    EXPECT_EQ(mk_summary.width, 3);

    std::istringstream nin("2 3\r\n");
    PuzzleSummary nin_summary;
    nin_format::read_summary(nin, nin_summary);
    EXPECT_EQ(nin_summary.width, 2);
    EXPECT_EQ(nin_summary.height, 3);
    EXPECT_FALSE(nin_summary.multicolor);
}

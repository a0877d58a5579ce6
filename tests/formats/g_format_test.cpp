// SPDX-License-Identifier: GPL-3.0-or-later
#include "format_test_support.hpp"
#include "formats/g_format.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <sstream>

namespace {

// Checks the G format in both directions: exact written text, parsed clues and palettes, round
// trips, rejected inputs and the summary reader. Most tests reach the codec through read_text and
// write_text with PuzzleFormat::G, while summary_of calls g_format::read_summary directly. Clue
// colours are compared as RGB values, so these constants have to equal what table lines such as
// #FF0000 in the inputs produce.
const Color black{0, 0, 0};
const Color red{255, 0, 0};

PuzzleSummary summary_of(const std::string& text) {
    std::istringstream in(text);
    PuzzleSummary summary;
    g_format::read_summary(in, summary);
    return summary;
}

// The clues are set by hand to match a 2 by 1 picture with both cells filled; the grid only
// receives its size, so the numbers in the written text come from the clue lists.
Puzzle cat_puzzle() {
    Puzzle puzzle;
    puzzle.grid = PuzzleGrid(2, 1);
    puzzle.properties["title"] = "Cat";
    puzzle.row_clues = {black_clues({2})};
    puzzle.column_clues = {black_clues({1}), black_clues({1})};
    return puzzle;
}

} // namespace

TEST(GFormat, WritesHeaderTableAndSymbolledClues) {
    // A clue's suffix is the table key before the colon, not the symbol after it: black is listed
    // as b:X and the row clue 2 becomes 2b.
    EXPECT_EQ(write_text(cat_puzzle(), PuzzleFormat::G),
              "Cat\n#d\n   0:   #FFFFFF   background\n   b:X  #000000   black\n: rows\n2b\n"
              ": columns\n1b\n1b\n");
}

TEST(GFormat, HeaderGivesCatalogueAndTitleAndSkipsTheRest) {
    Puzzle puzzle = read_text("Animals: Cat\nby Someone\n(c) 2020\n#d\n   b:X  #000000   black\n"
                              ": rows\n1b\n: columns\n1b\n",
                              PuzzleFormat::G);
    EXPECT_EQ(puzzle.property("catalogue"), "Animals");
    EXPECT_EQ(puzzle.property("title"), "Cat");
    // The "by" and "(c)" lines stand before the table too, but leave no property behind.
    EXPECT_EQ(puzzle.properties.size(), 2u);
    // Without a colon the whole first line is the title, and without a table a bare ":" still
    // opens each clue block.
    EXPECT_EQ(read_text("Just a title\n:\n1\n:\n1\n", PuzzleFormat::G).property("title"),
              "Just a title");
}

TEST(GFormat, ClueColoursComeFromTheCharacterAfterTheNumber) {
    // The digit 1 is itself a table key for red here, so a reader that takes the next clue's digit
    // for a suffix can be told apart from one that falls back to black.
    const std::string table = "#d\n   b:X  #000000   black\n   r:@  #FF0000   red\n"
                              "   1:@  #FF0000   red\n";
    Puzzle puzzle =
        read_text(table + ": rows\n3b 1r\n3 1\n\n: columns\n1\n1\n1\n1\n", PuzzleFormat::G);
    // The blank line before ": columns" counts as the third row and yields a single clue of 0.
    ASSERT_EQ(puzzle.height(), 3);
    EXPECT_EQ(puzzle.width(), 4);
    EXPECT_EQ(puzzle.row_clues[0], clues({{3, black}, {1, red}}));
    // Followed by a space: the colour of table symbol '1'; at the end of the line: black.
    EXPECT_EQ(puzzle.row_clues[1], clues({{3, red}, {1, black}}));
    EXPECT_EQ(puzzle.row_clues[2], black_clues({0}));
    // An unknown key raises std::out_of_range, not InvalidPuzzleFile, so rejection_of could not be
    // used here.
    EXPECT_THROW(read_text(table + ": rows\n3q\n: columns\n", PuzzleFormat::G), std::out_of_range);
}

TEST(GFormat, MulticolourRoundTrip) {
    Puzzle puzzle(default_multicolor_palette());
    puzzle.properties = {{"catalogue", "Flags"}, {"title", "Tricolore"}, {"by", "me"}};
    // Three touching stripes give each row the clues 1, 1, 1 in different colours with no gap, and
    // each of the first three columns a clue of 10. The orange cell set after the loop adds a
    // fourth clue to row 5.
    for (int y = 0; y < 10; ++y) {
        puzzle.set_filled(0, y, Color{0, 0, 255});
        puzzle.set_filled(1, y, red);
        puzzle.set_filled(2, y, Color{0, 176, 0});
    }
    puzzle.set_filled(5, 5, Color{255, 128, 0});
    // Brings the clue lists in line with the cells filled above; the writer and the comparisons
    // below work on those lists.
    puzzle.update_lines(true);
    Puzzle back = read_text(write_text(puzzle, PuzzleFormat::G), PuzzleFormat::G);
    EXPECT_EQ(back.width(), 10);
    EXPECT_EQ(back.height(), 10);
    EXPECT_EQ(back.row_clues, puzzle.row_clues);
    EXPECT_EQ(back.column_clues, puzzle.column_clues);
    // Readers start from the default palette, so an unused black may come back.
    Puzzle used = puzzle;
    used.remove_unused_colors();
    back.remove_unused_colors();
    ASSERT_EQ(back.palette.size(), used.palette.size());
    // Entries are compared by position, so their order has to survive as well; symbols are left
    // out of the comparison.
    for (std::size_t i = 0; i < used.palette.size(); ++i) {
        EXPECT_EQ(back.palette.entry(i).color, used.palette.entry(i).color);
        EXPECT_EQ(back.palette.entry(i).name, used.palette.entry(i).name);
    }
    EXPECT_EQ(back.property("catalogue"), "Flags");
    EXPECT_EQ(back.property("title"), "Tricolore");
}

TEST(GFormat, PuzzleWithoutBlackKeepsAWhiteBackground) {
    // The background line has no palette symbol after "0:"; it must not be read as black.
    Puzzle back = read_text("#d\n   0:   #FFFFFF   background\n   r:@  #FF0000   red\n"
                            ": rows\n1r\n: columns\n1r\n",
                            PuzzleFormat::G);
    EXPECT_EQ(back.palette.at("background").color, (Color{255, 255, 255}));
    // The table line leaves the symbol blank, yet the background ends up with '.'.
    EXPECT_EQ(back.palette.at("background").symbol, '.');
    EXPECT_EQ(back.row_clues[0], clues({{1, red}}));
}

TEST(GFormat, ColourTablesOfOtherTools) {
    // The table mixes several line shapes: a colour name alone, a hex value with a name, a hex
    // value alone and a line without a symbol. With both present, the hex value decides the
    // colour; with no name, the key becomes the name, as for h and k. Pink is recognised despite
    // its capital and keeps its spelling.
    Puzzle puzzle = read_text("\n#d\n  y:y  yellow\n  o:o  orange\n  b:b  brown\n  p:p  Pink\n"
                              "  0:   white\n  g:g  #62F218  light green\n  h:h  #00CE00\n"
                              "  k:K  #000000\n  q:   grey\n"
                              ":\n1y 1o 1b 1p 1g 1h 1k 1q\n:\n1y\n1o\n1b\n1p\n1g\n1h\n1k\n1q\n",
                              PuzzleFormat::G);
    struct Case {
        const char* name;
        Color color;
        char symbol;
    };
    const Case cases[] = {
        {"yellow", {255, 255, 0}, 'y'},
        {"orange", {255, 128, 0}, 'o'},
        {"brown", {165, 42, 42}, 'b'},
        {"Pink", {255, 192, 203}, 'p'},
        {"light green", {98, 242, 24}, 'g'},
        {"h", {0, 206, 0}, 'h'},
        {"k", {0, 0, 0}, 'K'},
        {"grey", {190, 190, 190}, 0},
        {"background", {255, 255, 255}, '.'},
    };
    for (const Case& c : cases) {
        const PaletteEntry* entry = puzzle.palette.find(c.name);
        ASSERT_NE(entry, nullptr) << c.name;
        EXPECT_EQ(entry->color, c.color) << c.name;
        EXPECT_EQ(entry->symbol, c.symbol) << c.name;
    }
    // Eight table lines plus the background make nine, so the default black does not remain beside
    // k, which has the same RGB value.
    EXPECT_EQ(puzzle.palette.size(), 9u);
    EXPECT_EQ(puzzle.row_clues[0].size(), 8u);
}

TEST(GFormat, TriangleCellsAreDistinctColours) {
    Puzzle puzzle = read_text("#d\n  1:*  black\n  0:   white\n  o:o  orange\n  t:/  black/orange\n"
                              "  T:\\  black\\orange\n  a:A  orange/black\n  u:U  unheard-of\n"
                              ":\n1t 1T 1a 1o 1u 1\n:\n1t\n1T\n1a\n1o\n1u\n1\n",
                              PuzzleFormat::G);
    std::set<std::string> names;
    std::vector<Color> colours;
    for (const PaletteEntry& entry : puzzle.palette) {
        names.insert(entry.name);
        // Compares each entry with those before it, which covers every pair in the palette.
        for (const Color& other : colours) {
            EXPECT_NE(entry.color, other) << entry.name;
        }
        colours.push_back(entry.color);
    }
    EXPECT_EQ(names, (std::set<std::string>{"background", "black", "orange", "black/orange",
                                            "black\\orange", "orange/black", "unheard-of"}));
    // The mix is near the average of black and orange: (0 + 255) / 2 is about 127 and (0 + 128) /
    // 2 is 64. The tolerance matters because three names combine the same two colours; their exact
    // averages would coincide, yet the loop above requires distinct colours.
    Color mix = puzzle.palette.at("black/orange").color;
    EXPECT_NEAR(mix.r, 127, 2);
    EXPECT_NEAR(mix.g, 64, 2);
    EXPECT_NEAR(mix.b, 0, 2);
    const ClueList& row = puzzle.row_clues[0];
    ASSERT_EQ(row.size(), 6u);
    std::set<Color> row_colours;
    for (const Clue& clue : row) {
        row_colours.insert(clue.color);
    }
    // The row uses t, T, a, o, u and a final clue without suffix, which is black, so a set of six
    // means no two clues share a colour.
    EXPECT_EQ(row_colours.size(), 6u);
}

TEST(GFormat, RejectsWhatIsNoRectangularNonogram) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Holds 1025 row lines, one over the limit. The string has to outlive the cases array, which
    // keeps only its c_str() pointer.
    std::string tall = ":\n";
    for (int i = 0; i < 1025; ++i) {
        tall += "1\n";
    }
    // The number 99999999999 does not fit a 32-bit int; this reader reports that as
    // InvalidPuzzleFile with its own message.
    const Case cases[] = {
        {"#d\n  g:<  black<white\n:\n1g\n:\n1g\n",
         "g_format::read: glue triangles are not supported (not a rectangular nonogram)"},
        {"A triddler\n#triddlers\n: side A\n1\n: side B\n1\n",
         "g_format::read: triddlers (hexagonal grids) are not supported"},
        {":\n2 -1\n:\n1\n", "g_format::read: negative clue number"},
        {":\n99999999999\n:\n1\n", "g_format::read: clue number too large"},
        {tall.c_str(), "g_format::read: puzzle height exceeds the limit of 1024"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rejection_of(c.text, PuzzleFormat::G), c.message) << c.text;
    }

    // The shape real glue-triangle files have: the marker opens the comment.
    std::ifstream in(std::string(TAVLO_FIXTURES_DIR) + "/glue_triangles.g", std::ios::binary);
    // Stops here if the fixture cannot be opened; otherwise an empty text would reach the reader
    // and the failure would point at the wrong cause.
    ASSERT_TRUE(in);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(rejection_of(file, PuzzleFormat::G),
              "g_format::read: glue triangles are not supported (not a rectangular nonogram)");
}

TEST(GFormat, SummaryCountsLinesAndColours) {
    PuzzleSummary summary = summary_of("Animals: Cat\nby x\n#d\n   0:   #FFFFFF   background\n"
                                       "   b:X  #000000   black\n   r:@  #FF0000   red\n"
                                       ": rows\n1b\n\n1r\n: columns\n2b\n1r\n");
    EXPECT_EQ(summary.title, "Cat");
    // The blank line between 1b and 1r counts as a row, which makes three.
    EXPECT_EQ(summary.height, 3);
    EXPECT_EQ(summary.width, 2);
    EXPECT_TRUE(summary.multicolor);

    // The third ":" closes the column block, so "trailer" is not counted and the width stays 1.
    PuzzleSummary single = summary_of("Bicycle\n:\n3\n5\n:\n7\n:\ntrailer\n");
    EXPECT_EQ(single.height, 2);
    EXPECT_EQ(single.width, 1);
    EXPECT_FALSE(single.multicolor);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "format_test_support.hpp"
#include "formats/xml_format.hpp"

#include <gtest/gtest.h>
#include <sstream>

namespace {

// Checks reading, summarising and writing of XML puzzle files, all in memory through string
// streams. Two sample texts feed both the full reader and the summary reader, while short broken
// texts pin the error messages. The writing tests draw a puzzle, derive its clues with
// update_lines, write it and in most cases read the text back to compare. That order matters,
// because cells filled after update_lines no longer have to agree with the clues.
const Color red{255, 0, 0};

// Starts from an empty PuzzleData on each call and lets exceptions through, which the test of
// refused files relies on.
PuzzleData read_xml(const std::string& text) {
    std::istringstream in(text);
    PuzzleData data;
    xml_format::read(in, data);
    return data;
}

std::string write_xml(const Puzzle& puzzle) {
    std::ostringstream out;
    xml_format::write(out, puzzle);
    return out.str();
}

// Expected not to throw even for damaged text: the summary test calls it on such input without a
// try block.
PuzzleSummary summary_of(const std::string& text) {
    std::istringstream in(text);
    PuzzleSummary summary;
    xml_format::read_summary(in, summary);
    return summary;
}

// As the puzzle site exports it: a document type, named entities the parser does not know,
// columns before rows, and the goal picture.
const char* const site_export = R"(<?xml version="1.0"?>
<!DOCTYPE pbn SYSTEM "https://webpbn.com/pbn-0.3.dtd">
<puzzleset>
<source>webpbn.com</source>
<puzzle type="grid" defaultcolor="black">
<source>webpbn.com</source>
<id>#1</id>
<title>Demo Puzzle from Front Page</title>
<author>Jan Wolter</author>
<copyright>&copy; Copyright 2004 by Jan Wolter</copyright>
<color name="white" char=".">fff</color>
<color name="black" char="X">000</color>
<clues type="columns">
<line><count>3</count></line>
<line><count>2</count></line>
<line></line>
</clues>
<clues type="rows">
<line><count>2</count></line>
<line><count>2</count></line>
<line><count>1</count></line>
</clues>
<solution type="goal">
<image>
|XX.|
|XX.|
|X..|
</image>
</solution>
</puzzle>
</puzzleset>
)";

// Three colours, one of them the default, a six-digit value with '#', and a second puzzle.
const char* const two_colour_set = R"(<puzzleset>
<puzzle defaultcolor="red" backgroundcolor="paper">
<title>Flag</title>
<color name="paper" char="-">FFFFFF</color>
<color name="red" char="r">#e00000</color>
<color name="blue" char="b">00f</color>
<clues type="rows"><line><count>1</count><count color="blue">1</count></line></clues>
<clues type="columns"><line><count>1</count></line><line><count color="blue">1</count></line></clues>
</puzzle>
<puzzle><clues type="rows"/><clues type="columns"/></puzzle>
<puzzle/>
</puzzleset>
)";

} // namespace

TEST(XmlFormat, ReadsTheSiteExportWithItsPropertiesAndGoal) {
    const PuzzleData data = read_xml(site_export);
    // The width is the number of column lines, and the empty third one counts too.
    EXPECT_EQ(data.width, 3);
    EXPECT_EQ(data.height, 3);
    EXPECT_EQ(data.column_clues[0], black_clues({3}));
    // A line without counts becomes a list holding one default Clue, not an empty list.
    EXPECT_EQ(data.column_clues[2], ClueList{Clue{}});
    EXPECT_EQ(data.row_clues[2], black_clues({1}));
    EXPECT_EQ(data.properties.at("title"), "Demo Puzzle from Front Page");
    EXPECT_EQ(data.properties.at("by"), "Jan Wolter");
    EXPECT_EQ(data.properties.at("id"), "#1");
    // Kept as written; the display decodes the reference.
    EXPECT_EQ(data.properties.at("copyright"), "&copy; Copyright 2004 by Jan Wolter");
    // The short values fff and 000 are read as full white and black, and the file's white ends up
    // as the background entry.
    EXPECT_EQ(data.palette, default_palette());

    // ASSERT stops the test here on a wrong size, before cells are looked up by position.
    ASSERT_EQ(data.goal.width(), 3u);
    ASSERT_EQ(data.goal.height(), 3u);
    EXPECT_TRUE(data.goal.at(1, 1).is_filled());
    EXPECT_TRUE(data.goal.at(2, 1).is_blank());
    // Column comes first, then row. This cell is the X that starts the third picture row; with the
    // two swapped it would be the point ending the first row, so the check also guards the
    // orientation.
    EXPECT_TRUE(data.goal.at(0, 2).is_filled());
}

TEST(XmlFormat, ReadsColoursByNameWithTheDefaultAndTheBackground) {
    const PuzzleData data = read_xml(two_colour_set);
    const Color dark_red{0xe0, 0, 0};
    const Color blue{0, 0, 255};
    // The first count names no color and takes the puzzle's defaultcolor, red, with the value this
    // file gives it, e00000, and not the full red used elsewhere in these tests.
    EXPECT_EQ(data.row_clues[0], clues({{1, dark_red}, {1, blue}}));
    EXPECT_EQ(data.column_clues[1], clues({{1, blue}}));
    // The file's "paper" is stored under the background's name, so the three colors make three
    // entries and no black is added.
    ASSERT_EQ(data.palette.size(), 3u);
    EXPECT_EQ(data.palette.at(background_name).color, colors::white);
    EXPECT_EQ(data.palette.at(background_name).symbol, '-');
    EXPECT_EQ(data.palette.at("red").color, dark_red);
    EXPECT_EQ(data.palette.at("blue").symbol, 'b');
    // Without a solution element the goal stays without cells.
    EXPECT_EQ(data.goal.cells().size(), 0u);
}

TEST(XmlFormat, SummaryGivesTheFirstPuzzleAndTheCount) {
    const PuzzleSummary site = summary_of(site_export);
    EXPECT_EQ(site.title, "Demo Puzzle from Front Page");
    EXPECT_EQ(site.by, "Jan Wolter");
    EXPECT_EQ(site.width, 3);
    EXPECT_EQ(site.height, 3);
    EXPECT_EQ(site.collection, "webpbn.com");
    EXPECT_FALSE(site.multicolor);
    EXPECT_EQ(site.puzzle_count, 1);

    const PuzzleSummary flags = summary_of(two_colour_set);
    EXPECT_EQ(flags.title, "Flag");
    EXPECT_EQ(flags.width, 2);
    EXPECT_EQ(flags.height, 1);
    EXPECT_TRUE(flags.multicolor);
    // The bare <puzzle/> at the end counts as well, although it has no clues.
    EXPECT_EQ(flags.puzzle_count, 3);

    // Damaged or foreign text gives a width of zero instead of an exception, unlike the full
    // reader.
    for (const char* damaged : {"", "<puzzleset><puzzle>", "not xml at all", "<other/>"}) {
        const PuzzleSummary summary = summary_of(damaged);
        EXPECT_EQ(summary.width, 0) << damaged;
    }
}

TEST(XmlFormat, RefusesWhatIsNoGridPuzzleWithAMessage) {
    struct Case {
        const char* text;
        const char* message;
    };
    const std::string grid_start = "<puzzleset><puzzle>";
    // Messages are compared whole, so rewording one means changing it here. Some cases have
    // several faults and thereby fix the order of the checks: the "teal" puzzle also lacks column
    // clues, yet its undefined color is reported, and the undefined background "paper" is reported
    // before the missing clues. Several cases have <puzzle> as the root element, which the reader
    // accepts without a <puzzleset>. The "ink" case clashes with black although the file never
    // defines black.
    const Case cases[] = {
        {"", "xml_format::read: not a valid XML file (No document element found)"},
        {"<puzzleset><puzzle>", "xml_format::read: not a valid XML file (Start-end tags mismatch)"},
        {"<puzzleset/>", "xml_format::read: the file holds no <puzzle>"},
        {"<non/>", "xml_format::read: the file holds no <puzzle>"},
        {"<puzzle type=\"triddler\"/>",
         "xml_format::read: puzzles of type \"triddler\" are not supported"},
        {"<puzzle><clues type=\"columns\"/></puzzle>",
         "xml_format::read: the puzzle has no row clues"},
        {"<puzzle><clues type=\"rows\"><line><count "
         "color=\"teal\">1</count></line></clues></puzzle>",
         "xml_format::read: the color \"teal\" is not defined"},
        {"<puzzle><clues type=\"rows\"><line><count>x</count></line></clues></puzzle>",
         "xml_format::read: the clue count \"x\" is not a whole number of cells"},
        {"<puzzle><clues type=\"rows\"><line><count>-1</count></line></clues></puzzle>",
         "xml_format::read: the clue count \"-1\" is not a whole number of cells"},
        {"<puzzle><clues type=\"rows\"><line><count>9999999999</count></line></clues></puzzle>",
         "xml_format::read: the clue count \"9999999999\" is not a whole number of cells"},
        {"<puzzle><color name=\"red\">12345</color></puzzle>",
         "xml_format::read: the color \"12345\" is not written as RGB or RRGGBB in hexadecimal"},
        {"<puzzle backgroundcolor=\"paper\"/>",
         "xml_format::read: the background color \"paper\" is not defined"},
        {"<puzzle><color name=\"ink\">000</color><clues type=\"rows\"><line><count>1</count>"
         "<count color=\"ink\">1</count></line></clues></puzzle>",
         "xml_format::read: the color \"ink\" has the value of another color"},
        {"<puzzle><clues type=\"rows\"><line><count>1</count></line></clues><clues "
         "type=\"columns\">"
         "<line><count>1</count></line></clues><solution><image>|X|\n|X|</image></solution></"
         "puzzle>",
         "xml_format::read: the solution picture does not have the puzzle's size"},
        {"<puzzle><clues type=\"rows\"><line><count>1</count></line></clues><clues "
         "type=\"columns\">"
         "<line><count>1</count></line></clues><solution><image>|r|</image></solution></puzzle>",
         "xml_format::read: the solution picture uses the undefined color 'r'"},
    };
    for (const Case& c : cases) {
        try {
            read_xml(c.text);
            // Reached only if reading did not throw, which is the failure here. An exception of
            // another type is not caught below and fails the test too.
            ADD_FAILURE() << "read: " << c.text;
        } catch (const InvalidPuzzleFile& error) {
            EXPECT_STREQ(error.what(), c.message) << c.text;
        }
    }
}

TEST(XmlFormat, WritesWhatItReadsBackWithTheDrawnPictureAsGoal) {
    Puzzle puzzle(default_multicolor_palette());
    puzzle.resize(3, 2);
    puzzle.set_filled(0, 0, colors::black);
    puzzle.set_filled(1, 0, red);
    puzzle.set_filled(2, 1, red);
    // Derives the clues from the cells drawn above: the first row becomes one black and one red,
    // the second a single red.
    puzzle.update_lines(true);
    puzzle.properties = {{"title", "Tiny & <odd>"},
                         {"by", "Ann"},
                         {"copyright", "CC0"},
                         {"id", "7"},
                         {"collection", "Mine"}};
    puzzle.remove_unused_colors();

    const std::string text = write_xml(puzzle);
    EXPECT_NE(text.find("<!DOCTYPE pbn SYSTEM \"https://webpbn.com/pbn-0.3.dtd\">"),
              std::string::npos);
    EXPECT_NE(text.find("<puzzle type=\"grid\" defaultcolor=\"black\" backgroundcolor=\"white\">"),
              std::string::npos);
    // Red differs from the default color black, so its count has to name it.
    EXPECT_NE(text.find("<count color=\"red\">1</count>"), std::string::npos);

    const PuzzleData back = read_xml(text);
    EXPECT_EQ(back.row_clues, puzzle.row_clues);
    EXPECT_EQ(back.column_clues, puzzle.column_clues);
    EXPECT_EQ(back.palette, puzzle.palette);
    EXPECT_EQ(back.properties, puzzle.properties);
    // Three columns by two rows make six cells; the loops below rely on that size.
    ASSERT_EQ(back.goal.cells().size(), 6u);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            const Cell& drawn = puzzle.grid.at(x, y);
            const Cell& goal = back.goal.at(x, y);
            EXPECT_EQ(goal.is_filled(), drawn.is_filled()) << x << "," << y;
            // Color is compared for filled cells only. For the others it is enough that the goal
            // does not show them as filled, whichever unfilled state they have.
            if (drawn.is_filled()) {
                EXPECT_EQ(goal.color, drawn.color);
            }
        }
    }
    // The summary reader has to undo the escaping of & and < as well.
    EXPECT_EQ(summary_of(text).title, "Tiny & <odd>");
}

TEST(XmlFormat, KeepsProgressThatIsNoSolutionOutOfTheFile) {
    Puzzle puzzle;
    puzzle.resize(2, 2);
    puzzle.set_filled(0, 0, colors::black);
    // Fixes the clues with only the first cell filled, so the second row and second column have
    // none. The cell filled afterwards contradicts them, and the grid must not be written as the
    // goal.
    puzzle.update_lines(true);
    puzzle.set_filled(1, 1, colors::black); // a move of a game in play, against the clues
    // The search text leaves out the closing bracket, so a solution element with attributes would
    // be found too.
    EXPECT_EQ(write_xml(puzzle).find("<solution"), std::string::npos);
}

TEST(XmlFormat, NamesTheBackgroundApartFromAColourCalledWhite) {
    ColorPalette palette = default_palette();
    // An almost white drawing color takes the name the writer otherwise gives the background.
    // Sharing it would leave the reader unable to tell the two apart, so both values are checked
    // after the round trip.
    palette.set_color(Color{250, 250, 250}, "white", 'w');
    Puzzle puzzle(palette);
    puzzle.resize(1, 1);
    puzzle.set_filled(0, 0, Color{250, 250, 250});
    puzzle.update_lines(true);
    puzzle.remove_unused_colors();
    const PuzzleData back = read_xml(write_xml(puzzle));
    EXPECT_EQ(back.palette.at(background_name).color, colors::white);
    EXPECT_EQ(back.row_clues[0], clues({{1, Color{250, 250, 250}}}));
}

TEST(XmlFormat, IsChosenByItsExtensionAndConvertsToAndFromTheOtherFormats) {
    // The site's file opens as a puzzle with every cell unknown.
    Puzzle puzzle = read_text(site_export, format_of("tiny.xml"));
    EXPECT_EQ(puzzle.width(), 3);
    EXPECT_EQ(puzzle.height(), 3);
    // The file's goal picture must not show up as progress in the grid.
    for (const Cell& cell : puzzle.grid.cells()) {
        EXPECT_TRUE(cell.is_unknown());
    }
    // Each format is written and read, and its result then goes through XML. The sample's empty
    // third column has to survive both steps, as the clue lists are compared in full.
    for (PuzzleFormat format :
         {PuzzleFormat::NON, PuzzleFormat::G, PuzzleFormat::MK, PuzzleFormat::NIN}) {
        const Puzzle back = read_text(write_text(puzzle, format), format);
        const Puzzle again = read_text(write_text(back, PuzzleFormat::XML), PuzzleFormat::XML);
        EXPECT_EQ(again.row_clues, puzzle.row_clues);
        EXPECT_EQ(again.column_clues, puzzle.column_clues);
    }
    // The same detour with colored clues: the equality below also covers the colors, so e00000 and
    // 00f have to pass through NON unchanged, along with the title.
    const Puzzle flag = read_text(two_colour_set, PuzzleFormat::XML);
    const Puzzle non = read_text(write_text(flag, PuzzleFormat::NON), PuzzleFormat::NON);
    const Puzzle back = read_text(write_text(non, PuzzleFormat::XML), PuzzleFormat::XML);
    EXPECT_EQ(back.row_clues, flag.row_clues);
    EXPECT_EQ(back.property("title"), "Flag");
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Colours the author adds, changes and renames in the editor read back from every format
// that stores colours.
#include "format_test_support.hpp"
#include "model/palette_editing.hpp"
#include "model/puzzle.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// Checks that palettes edited with the editor's functions keep their names, colours and order when
// a puzzle is written and read again. Cells are painted first and update_lines(true) then makes
// the clues from them, so painting after that call would leave the clues behind. write_text and
// read_text carry the result through .non and .g, and in the tests of the order through XML as
// well. Another test reads hand-written files, to see that their own order is kept.
TEST(EditedPaletteRoundTrip, EveryPresetAndAHexColourReadBackWithTheirNames) {
    Puzzle puzzle(default_multicolor_palette());
    puzzle.resize(26, 2);
    int column = 0;
    for (const PresetColor& preset : preset_colors()) {
        const std::string name = std::string("my_") + preset.name;
        // The default palette already holds some of the presets. Skipping those keeps one name per
        // colour, which the lookup by colour further down depends on.
        if (puzzle.palette.find_color(preset.color)) {
            continue;
        }
        add_palette_color(puzzle, preset.color, name);
        // Each added preset takes a column of its own in row 0. The counter runs on for the last
        // colour in row 1, so all of them together must fit into the 26 columns.
        puzzle.set_filled(column++, 0, preset.color);
    }
    add_palette_color(puzzle, Color{0x12, 0x34, 0x56}, "ink");
    rename_palette_color(puzzle, "ink", "deep_ink");
    // The colour is changed under its new name, so this also shows that the renaming took effect.
    // The cell is painted afterwards, in the final colour.
    change_palette_color(puzzle, "deep_ink", Color{0x65, 0x43, 0x21});
    puzzle.set_filled(column++, 1, Color{0x65, 0x43, 0x21});
    puzzle.update_lines(true);

    for (PuzzleFormat format : {PuzzleFormat::NON, PuzzleFormat::G}) {
        SCOPED_TRACE(static_cast<int>(format));
        const Puzzle read = read_text(write_text(puzzle, format), format);
        for (const PaletteEntry& entry : puzzle.palette) {
            // Colours that no cell uses are not expected back from the file, and the background is
            // not a painted colour.
            if (entry.name == background_name || cells_painted_in(puzzle, entry.name) == 0) {
                continue;
            }
            // Looking up by colour and then comparing the name also catches two names that were
            // exchanged, which a search by name would miss.
            const PaletteEntry* found = read.palette.find_color(entry.color);
            ASSERT_NE(found, nullptr) << entry.name;
            EXPECT_EQ(found->name, entry.name);
        }
        EXPECT_EQ(read.row_clues, puzzle.row_clues);
    }
}

namespace {

std::vector<std::string> colour_names(const ColorPalette& palette) {
    std::vector<std::string> names;
    for (const PaletteEntry& entry : palette) {
        names.push_back(entry.name);
    }
    return names;
}

// One cell in each colour of the palette, so that writing keeps every colour.
Puzzle painted_in_every_colour(const ColorPalette& palette) {
    Puzzle puzzle(palette);
    // The background is an entry but gets no cell, so the last column stays empty: 7 entries give
    // 7 columns with 6 painted.
    puzzle.resize(static_cast<int>(palette.size()), 1);
    int column = 0;
    for (const PaletteEntry& entry : palette) {
        if (entry.name != background_name) {
            puzzle.set_filled(column++, 0, entry.color);
        }
    }
    puzzle.update_lines(true);
    return puzzle;
}

} // namespace

TEST(EditedPaletteRoundTrip, TheAuthorsOrderOfColoursReadsBack) {
    Puzzle puzzle = painted_in_every_colour(default_multicolor_palette());
    // Black last, a renamed black-like colour first: nothing of the brightness order is left.
    move_palette_color(puzzle, "black", 99);
    // Places count from 0, so blue at 3 ends up fourth. The 99 above lies past the end and puts
    // black last among the colours, still before the background.
    move_palette_color(puzzle, "orange", 0);
    move_palette_color(puzzle, "blue", 3);
    const std::vector<std::string> order = colour_names(puzzle.palette);
    // The order is checked against a written list before any file is made. Otherwise a move that
    // did nothing would pass, since both sides would share the unchanged order.
    ASSERT_EQ(order, (std::vector<std::string>{"orange", "purple", "red", "blue", "green", "black",
                                               "background"}));

    for (PuzzleFormat format : {PuzzleFormat::NON, PuzzleFormat::G, PuzzleFormat::XML}) {
        SCOPED_TRACE(static_cast<int>(format));
        const Puzzle read = read_text(write_text(puzzle, format), format);
        EXPECT_EQ(colour_names(read.palette), order);
        EXPECT_EQ(read.row_clues, puzzle.row_clues);
        // Written and read again, the file is the same: the order is stable.
        const std::string again = write_text(read, format);
        EXPECT_EQ(write_text(read_text(again, format), format), again);
    }
}

TEST(EditedPaletteRoundTrip, FilesListTheirColoursInTheirOwnOrder) {
    struct Case {
        PuzzleFormat format;
        const char* text;
    };
    // Red is declared before black in all three. The .g and XML files list the background first,
    // yet it must come last in the palette. In the XML, a count without a colour takes the default
    // one, black.
    const Case cases[] = {
        {PuzzleFormat::NON, "width 2\nheight 1\ncolor red FF0000 r\ncolor black 000000 X\n"
                            "rows\nred: 1, black: 1\ncolumns\nred: 1\nblack: 1\n"},
        {PuzzleFormat::G, "#d\n   0:   #FFFFFF   background\n   r:r  #FF0000   red\n"
                          "   b:X  #000000   black\n: rows\n1r 1b\n: columns\n1r\n1b\n"},
        {PuzzleFormat::XML,
         "<puzzleset><puzzle defaultcolor=\"black\" backgroundcolor=\"white\">"
         "<color name=\"white\" char=\".\">FFFFFF</color><color name=\"red\" char=\"r\">FF0000"
         "</color><color name=\"black\" char=\"X\">000000</color><clues type=\"columns\">"
         "<line><count color=\"red\">1</count></line><line><count>1</count></line></clues>"
         "<clues type=\"rows\"><line><count color=\"red\">1</count><count>1</count></line>"
         "</clues></puzzle></puzzleset>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.format));
        const Puzzle read = read_text(c.text, c.format);
        EXPECT_EQ(colour_names(read.palette),
                  (std::vector<std::string>{"red", "black", "background"}));
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/palette_editing.hpp"
#include "model/puzzle.hpp"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

// Exercises the edits of a puzzle's palette: adding, changing, renaming, moving and removing a
// colour, along with the preset list and the parsing of hex codes. The editing tests start from
// one small drawing, change the puzzle in place and then look at the grid as well as the palette,
// because cells hold a colour value of their own that an edit has to keep in step. Refused edits
// are compared by the text of their error.
const Color black{0, 0, 0};
const Color red{255, 0, 0};

// The editor's new puzzle with a red cell and two black ones.
Puzzle drawing() {
    Puzzle puzzle(default_multicolor_palette());
    puzzle.set_filled(0, 0, red);
    puzzle.set_filled(1, 0, black);
    puzzle.set_filled(2, 2, black);
    return puzzle;
}

// Turns a refused edit into its message, so that a test can compare the text in one expression.
// Just PaletteEditError is caught: an exception of another type passes through and fails the test.
std::string error_of(const std::function<void()>& change) {
    try {
        change();
    } catch (const PaletteEditError& error) {
        return error.what();
    }
    return "";
}

} // namespace

TEST(PaletteEditing, PresetsAreDistinctNamedAndNotTheBackground) {
    std::set<Color> colours;
    std::set<std::string> names;
    for (const PresetColor& preset : preset_colors()) {
        EXPECT_FALSE(preset.color == (Color{255, 255, 255})) << preset.name;
        colours.insert(preset.color);
        names.insert(preset.name);
    }
    // Sets drop duplicates, so a size of 24 needs 24 different colours, and the same goes for the
    // names.
    EXPECT_EQ(colours.size(), 24u);
    EXPECT_EQ(names.size(), 24u);
}

TEST(PaletteEditing, HexCodes) {
    // The leading # is optional and letters count in either case, but there must be exactly six
    // hexadecimal digits: five, seven or a g among them are refused.
    const std::pair<const char*, bool> cases[] = {
        {"#1a2B3c", true},  {"1A2B3C", true},   {"#1a2b3", false},
        {"1a2b3c4", false}, {"#12345g", false}, {"", false},
    };
    for (const auto& [text, valid] : cases) {
        Color colour;
        EXPECT_EQ(parse_hex_color(text, colour), valid) << text;
        if (valid) {
            EXPECT_EQ(colour, (Color{0x1a, 0x2b, 0x3c})) << text;
        }
    }
}

TEST(PaletteEditing, AddChangeRenameAndTheirRefusals) {
    Puzzle puzzle = drawing();
    add_palette_color(puzzle, Color{0, 128, 128}, "teal");
    const PaletteEntry* teal = puzzle.palette.find("teal");
    ASSERT_NE(teal, nullptr);
    EXPECT_EQ(teal->color, (Color{0, 128, 128}));
    // The caller chooses no symbol, so the new entry must be given one: not the null character,
    // and different from all others, which the size of the set below shows.
    EXPECT_NE(teal->symbol, 0);
    std::set<char> symbols;
    for (const PaletteEntry& entry : puzzle.palette) {
        symbols.insert(entry.symbol);
    }
    EXPECT_EQ(symbols.size(), puzzle.palette.size());

    // Changing a colour repaints its cells; renaming keeps them.
    change_palette_color(puzzle, "red", Color{128, 0, 0});
    EXPECT_EQ(puzzle.grid.at(0, 0).color, (Color{128, 0, 0}));
    EXPECT_EQ(puzzle.palette.at("red").color, (Color{128, 0, 0}));
    rename_palette_color(puzzle, "red", "maroon");
    EXPECT_FALSE(puzzle.palette.contains("red"));
    EXPECT_EQ(puzzle.palette.at("maroon").color, (Color{128, 0, 0}));
    EXPECT_EQ(puzzle.grid.at(0, 0).color, (Color{128, 0, 0}));

    // The refused edits that follow must leave the palette as it is; this copy is compared after
    // the last of them.
    const ColorPalette before = puzzle.palette;
    EXPECT_EQ(error_of([&] {
                  add_palette_color(puzzle, Color{1, 2, 3}, "");
              }),
              "A colour needs a name.");
    EXPECT_EQ(error_of([&] {
                  add_palette_color(puzzle, Color{1, 2, 3}, "teal");
              }),
              "There is already a colour named \"teal\".");
    EXPECT_EQ(error_of([&] { add_palette_color(puzzle, black, "coal"); }),
              "\"black\" already has this colour.");
    EXPECT_EQ(error_of([&] {
                  add_palette_color(puzzle, Color{255, 255, 255}, "snow");
              }),
              "This is the colour of the background.");
    // Changing is held to the same rule as adding. Cells carry a colour and no name, so two
    // entries of one colour could not be told apart in the grid.
    EXPECT_EQ(error_of([&] { change_palette_color(puzzle, "teal", black); }),
              "\"black\" already has this colour.");
    EXPECT_EQ(error_of([&] { rename_palette_color(puzzle, "teal", "black"); }),
              "There is already a colour named \"black\".");
    EXPECT_EQ(error_of([&] { rename_palette_color(puzzle, "nothing", "x"); }),
              "There is no colour named \"nothing\".");
    EXPECT_EQ(puzzle.palette, before);

    // As many colours as a puzzle may have, and no more: the file could not be read back.
    for (int i = 0; puzzle.palette.color_count() < max_palette_colors; ++i) {
        // The count is taken afresh in each round, so the loop ends exactly at the limit whatever
        // the palette began with. A red component of 10 + i and a numbered name keep each colour
        // and name new, so no other refusal gets in first.
        add_palette_color(puzzle, Color{10 + i, 20, 30}, "c" + std::to_string(i));
    }
    EXPECT_EQ(error_of([&] {
                  add_palette_color(puzzle, Color{1, 2, 3}, "one more");
              }),
              "A puzzle can have at most 31 colours.");
}

TEST(PaletteEditing, RemovingAColourLeavesItsCellsToTheBackground) {
    Puzzle puzzle = drawing();
    // The drawing has black cells at (1, 0) and (2, 2). Blue is in the palette but paints no cell,
    // which gives 0 and not an error.
    EXPECT_EQ(cells_painted_in(puzzle, "black"), 2u);
    EXPECT_EQ(cells_painted_in(puzzle, "blue"), 0u);
    remove_palette_color(puzzle, "black");
    EXPECT_FALSE(puzzle.palette.contains("black"));
    EXPECT_TRUE(puzzle.grid.at(1, 0).is_unknown());
    EXPECT_TRUE(puzzle.grid.at(2, 2).is_unknown());
    EXPECT_TRUE(puzzle.grid.at(0, 0).is_filled());
    EXPECT_TRUE(puzzle.dirty_rows.count(2));

    EXPECT_EQ(error_of([&] { remove_palette_color(puzzle, background_name); }),
              "The background cannot be removed.");
    // The default palette has black as its one colour besides the background, so removing it would
    // leave nothing to paint with.
    Puzzle single(default_palette());
    EXPECT_EQ(error_of([&] { remove_palette_color(single, "black"); }),
              "A puzzle needs at least one colour.");
}

TEST(PaletteEditing, ColoursMoveAndKeepTheirPlaceThroughChanges) {
    Puzzle puzzle = drawing();
    // Captures the puzzle by reference, so each call lists the order of that moment.
    const auto names = [&] {
        std::vector<std::string> result;
        for (const PaletteEntry& entry : puzzle.palette) {
            result.push_back(entry.name);
        }
        return result;
    };
    move_palette_color(puzzle, "red", 0);
    move_palette_color(puzzle, "black", 99); // past the end: the last colour
    // Position 99 puts black behind orange but still in front of the background, which stays last.
    EXPECT_EQ(names(), (std::vector<std::string>{"red", "blue", "purple", "green", "orange",
                                                 "black", "background"}));
    // Cells keep their colours; only the order changed.
    EXPECT_EQ(puzzle.grid.at(0, 0).color, red);
    EXPECT_EQ(puzzle.grid.at(1, 0).color, black);

    change_palette_color(puzzle, "red", Color{10, 200, 10});
    rename_palette_color(puzzle, "red", "leaf");
    add_palette_color(puzzle, Color{0, 128, 128}, "teal");
    // A changed and renamed entry keeps its place, here the first, while an added colour goes
    // behind the last colour and in front of the background.
    EXPECT_EQ(names(), (std::vector<std::string>{"leaf", "blue", "purple", "green", "orange",
                                                 "black", "teal", "background"}));

    EXPECT_EQ(error_of([&] { move_palette_color(puzzle, background_name, 0); }),
              "The background has no place among the colours.");
    EXPECT_EQ(error_of([&] { move_palette_color(puzzle, "nothing", 0); }),
              "There is no colour named \"nothing\".");
}

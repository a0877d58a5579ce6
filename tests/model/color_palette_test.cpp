// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/color_palette.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Checks how a palette keeps its entries: their order, replacement, lookup and equality. Most
// tests change a palette and compare the names in sequence, which shows position as well as
// content. Entries are found by colour, name or symbol, and the background stays behind the
// colours through the insertions, moves and sorts tried here. Each test begins with a fresh
// built-in palette, so none depends on another.
std::vector<std::string> names(const ColorPalette& palette) {
    std::vector<std::string> result;
    for (const PaletteEntry& entry : palette) {
        result.push_back(entry.name);
    }
    return result;
}

} // namespace

TEST(ColorPaletteTest, BuiltInPalettesAreSorted) {
    EXPECT_EQ(names(default_palette()), (std::vector<std::string>{"black", "background"}));
    EXPECT_EQ(names(default_multicolor_palette()),
              (std::vector<std::string>{"black", "blue", "purple", "red", "green", "orange",
                                        "background"}));
    const ColorPalette palette = default_multicolor_palette();
    // at looks up by name, the brackets by symbol.
    EXPECT_EQ(palette.at("green").color, Color(0, 176, 0));
    EXPECT_EQ(palette['%'].name, "orange");
    EXPECT_EQ(palette['.'].color, colors::white);
}

TEST(ColorPaletteTest, SetColorReplacesByColourOrName) {
    ColorPalette same_colour = default_palette();
    // The colour matches the existing black, so that entry becomes "ink" and the palette does not
    // grow.
    same_colour.set_color(Color(0, 0, 0), "ink", 'i');
    EXPECT_EQ(names(same_colour), (std::vector<std::string>{"ink", "background"}));
    EXPECT_EQ(same_colour.at("ink").symbol, 'i');

    ColorPalette same_name = default_palette();
    same_name.set_color(Color(255, 0, 0), "black", 'X');
    // The file's own black replaces the built-in one.
    EXPECT_EQ(same_name.size(), 2u);
    EXPECT_EQ(same_name.at("black").color, colors::red);

    // A replaced entry keeps its place: the order is the author's.
    ColorPalette replaced = default_multicolor_palette();
    // The new colour is almost white, and sorting by colour would move it behind the others; the
    // unchanged list of names shows that set_color does not sort.
    replaced.set_color(Color(250, 250, 250), "black", 'X');
    EXPECT_EQ(names(replaced), names(default_multicolor_palette()));
}

TEST(ColorPaletteTest, NewEntriesGoAfterTheColoursAndBeforeTheBackground) {
    ColorPalette palette = default_palette();
    palette.set_color(Color(10, 10, 10), "grey", 'g');
    // Coal is darker than grey yet lands after it: new entries follow the order of insertion, not
    // of colour.
    palette.set_color(Color(5, 5, 5), "coal", 'c');
    EXPECT_EQ(names(palette), (std::vector<std::string>{"black", "grey", "coal", "background"}));

    // A declaration drops what had its colour or name and lines the entry up at the end.
    palette.declare_color(Color(0, 0, 0), "ink", 'i');
    // One declaration can drop two entries. After ink the order is grey, coal, ink; the new coal
    // has grey's colour and the old coal's name, so both go and ink, coal remain.
    palette.declare_color(Color(10, 10, 10), "coal", 'k');
    EXPECT_EQ(names(palette), (std::vector<std::string>{"ink", "coal", "background"}));
    EXPECT_EQ(palette.at("coal").color, Color(10, 10, 10));

    // A background declared again stays last.
    palette.declare_color(Color(250, 250, 250), background_name, '.');
    EXPECT_EQ(names(palette), (std::vector<std::string>{"ink", "coal", "background"}));
    palette.sort();
    EXPECT_EQ(names(palette), (std::vector<std::string>{"ink", "coal", "background"}));
}

TEST(ColorPaletteTest, MovingAnEntryKeepsTheBackgroundLast) {
    struct Case {
        std::size_t from;
        std::size_t to;
        std::vector<std::string> expected;
    };
    // The target is the index the entry has afterwards. Moving 0 to 2 takes black out, shifts blue
    // and purple to 0 and 1, and puts black at 2. The background sits at index 6, so 5 is the last
    // place a colour can take.
    const Case cases[] = {
        {0, 2, {"blue", "purple", "black", "red", "green", "orange", "background"}},
        {4, 1, {"black", "green", "blue", "purple", "red", "orange", "background"}},
        {5, 0, {"orange", "black", "blue", "purple", "red", "green", "background"}},
        {3, 3, {"black", "blue", "purple", "red", "green", "orange", "background"}},
    };
    for (const Case& c : cases) {
        ColorPalette palette = default_multicolor_palette();
        palette.move_entry(c.from, c.to);
        EXPECT_EQ(names(palette), c.expected) << c.from << " to " << c.to;
    }
    ColorPalette palette = default_multicolor_palette();
    EXPECT_THROW(palette.move_entry(6, 0), std::out_of_range); // the background
    // Index 6 is refused as a target too, since a colour there would push the background out of
    // last place.
    EXPECT_THROW(palette.move_entry(0, 6), std::out_of_range);
    // The copy must be taken before the move, as it is what sort has to restore.
    ColorPalette sorted = palette;
    palette.move_entry(0, 5);
    // Equality takes order into account: the same entries in another order are a different
    // palette.
    EXPECT_NE(palette, sorted);
    palette.sort();
    EXPECT_EQ(palette, sorted);
}

// Entries compare by colour, then name, then symbol, and a later field counts only when the
// earlier ones are equal. So "a" with 'z' comes before "b" with 'a', and blue before red whatever
// their names. As a signed char 0xE9 is -23, below 'a' at 97.
TEST(ColorPaletteTest, EntryOrderForEqualColours) {
    EXPECT_TRUE((PaletteEntry{colors::red, "a", 'z'} < PaletteEntry{colors::red, "b", 'a'}));
    EXPECT_TRUE((PaletteEntry{colors::red, "a", 'a'} < PaletteEntry{colors::red, "a", 'b'}));
    EXPECT_TRUE((PaletteEntry{colors::red, "ab", 'a'} < PaletteEntry{colors::red, "abc", 'a'}));
    // Symbols compare as signed characters.
    EXPECT_TRUE((PaletteEntry{colors::red, "a", static_cast<char>(0xE9)} <
                 PaletteEntry{colors::red, "a", 'a'}));
    EXPECT_TRUE((PaletteEntry{colors::blue, "z", 'z'} < PaletteEntry{colors::red, "a", 'a'}));
}

TEST(ColorPaletteTest, LookupFailuresName) {
    const ColorPalette palette = default_palette();
    // The try block is needed to read the message, which EXPECT_THROW would not show. FAIL is
    // reached only if nothing was thrown.
    try {
        palette.at("Black");
        FAIL() << "names are case-sensitive";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "ColorPalette::at: Black is not defined");
    }
    try {
        palette['?'];
        FAIL();
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "ColorPalette::operator[]: color symbol ? is not defined");
    }
    // The find functions report a miss with a null pointer where at and the brackets throw.
    EXPECT_EQ(palette.find("Black"), nullptr);
    EXPECT_EQ(palette.find_symbol('?'), nullptr);
    ASSERT_NE(palette.find_color(colors::white), nullptr);
    EXPECT_EQ(palette.find_color(colors::white)->name, "background");
}

TEST(ColorPaletteTest, EqualityAndErase) {
    ColorPalette palette = default_multicolor_palette();
    EXPECT_FALSE(palette == default_palette());
    // Removing these five leaves black and background, which must match the default palette in
    // symbol as well as in name and colour.
    for (const char* name : {"blue", "purple", "red", "green", "orange"}) {
        palette.erase(name);
    }
    EXPECT_EQ(palette, default_palette());
    // Erasing an unknown name changes nothing and does not throw.
    palette.erase("missing");
    EXPECT_EQ(palette.size(), 2u);
    ColorPalette other_symbol = default_palette();
    // Same colour and name, so the entry is replaced and differs in its symbol alone; that is
    // enough to make the palettes unequal.
    other_symbol.set_color(colors::black, "black", 'B');
    EXPECT_FALSE(other_symbol == default_palette());
}

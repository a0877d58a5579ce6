// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/color.hpp"

#include <gtest/gtest.h>
#include <sstream>

// Pins down the colour type's range check, its ordering and its conversion to and from six-digit
// hexadecimal text. The stream tests compare the whole output or the input left over, so that they
// also catch side effects on the stream itself.
TEST(ColorTest, ConstructorRejectsComponentsAbove255) {
    EXPECT_THROW(Color(256, 0, 0), BadColor);
    EXPECT_THROW(Color(0, 0, 300), BadColor);
    EXPECT_NO_THROW(Color(255, 255, 255));
    try {
        Color(0, 256, 0);
    } catch (const BadColor& error) {
        EXPECT_STREQ(error.what(), "invalid color value");
    }
}

TEST(ColorTest, OrderIsByLuminanceThenComponents) {
    EXPECT_FALSE(Color(0, 0, 0) < Color(0, 0, 0));
    EXPECT_TRUE(Color(0, 0, 0) < Color(255, 0, 0));
    EXPECT_TRUE(colors::blue < colors::red);
    EXPECT_FALSE(colors::red < colors::blue);
    EXPECT_TRUE(colors::green < colors::white);
    // Same luminance is impossible for most pairs; equal colours never order.
    EXPECT_FALSE(colors::white < colors::white);
}

TEST(ColorTest, WriteHexIsSixUpperCaseDigitsAndRestoresStream) {
    std::ostringstream out;
    write_hex(out, colors::green);
    out << ' ';
    write_hex(out, Color(10, 11, 12));
    // A decimal 255 and a 7 padded with spaces to width 3 show that write_hex leaves neither the
    // hexadecimal base nor a zero fill behind in the stream.
    out << ' ' << 255 << ' ';
    out.width(3);
    out << 7;
    EXPECT_EQ(out.str(), "00B000 0A0B0C 255   7");
    EXPECT_EQ(to_hex(colors::white), "FFFFFF");
}

TEST(ColorTest, ReadHexCases) {
    struct Case {
        const char* text;
        Color expected;
    };
    const Case cases[] = {
        {"  ff 00 80", Color(255, 0, 128)}, // white space before each pair is skipped
        {"FFA", Color(255, 10, 0)},         // end of input mid-way
        {"00b000", colors::green},
        {"zz1122", Color(0, 17, 34)}, // not hexadecimal: 0
        {"1z2233", Color(1, 34, 51)}, // the number ends at the first non-digit
        {"", Color(0, 0, 0)},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        // No expected component is 9, so a component that read_hex fails to assign cannot pass
        // unnoticed.
        Color color(9, 9, 9);
        read_hex(in, color);
        EXPECT_EQ(color, c.expected) << c.text;
    }
}

TEST(ColorTest, ReadHexLeavesTheRestOfTheLine) {
    std::istringstream in("FF8000 orange");
    Color color;
    // Reading has to stop after the sixth digit; the next extraction then skips the blank and
    // finds the word whole.
    read_hex(in, color);
    std::string rest;
    in >> rest;
    EXPECT_EQ(color, colors::orange);
    EXPECT_EQ(rest, "orange");
}

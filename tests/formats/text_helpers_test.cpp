// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/html_entities.hpp"
#include "formats/puzzle_format.hpp"
#include "formats/text_helpers.hpp"

#include <gtest/gtest.h>

// Checks the text helpers shared by the puzzle formats, by running tables of inputs through one
// function at a time and streaming the input into the failure message. EXPECT checks let a table
// run on after a failed case. The pairs that write and read the same text, escape with unquote and
// format_time with parse_time, are also run as round trips, so a change to one side has to be
// matched in the other.
TEST(FormatOf, ChoosesByLastPointCaseInsensitively) {
    struct Case {
        const char* path;
        PuzzleFormat expected;
    };
    const Case cases[] = {
        {"a/B.NON", PuzzleFormat::NON},    {"x.G", PuzzleFormat::G},
        {"x.Mk", PuzzleFormat::MK},        {"x.nin", PuzzleFormat::NIN},
        {"x.txt", PuzzleFormat::NON},      {"noextension", PuzzleFormat::NON},
        {"dir.g/file", PuzzleFormat::NON}, {"a.mk.g", PuzzleFormat::G},
        {"set.XML", PuzzleFormat::XML},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(format_of(c.path), c.expected) << c.path;
    }
}

TEST(ParsePropertyLine, SplitsKeyAndUnquotedValue) {
    struct Case {
        const char* line;
        const char* key;
        const char* value;
    };
    // Keys come back in lower case, and a key without a value gives an empty value. The goal line
    // ends in a carriage return, as in files with Windows line ends, and it must not reach the
    // value.
    const Case cases[] = {
        {"Title   \"Dogs\"", "title", "Dogs"},
        {"BY \"Jan \\\"JW\\\" W\"", "by", "Jan \"JW\" W"},
        {"", "", ""},
        {"   rows  ", "rows", ""},
        {"\tgoal \"0101\"\r", "goal", "0101"},
        {"license CC-BY-3.0", "license", "CC-BY-3.0"},
        {"copyright \"\xC2\xA9 2004\"", "copyright", "\xC2\xA9 2004"},
    };
    for (const Case& c : cases) {
        auto [key, value] = parse_property_line(c.line);
        EXPECT_EQ(key, c.key) << c.line;
        EXPECT_EQ(value, c.value) << c.line;
    }
}

TEST(Unquote, StripsQuotesAtEitherEndAndDecodesEscapes) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Each quote is stripped on its own, so a lone one leaves nothing. An unknown escape keeps its
    // letter, and a backslash with nothing after it is dropped.
    const Case cases[] = {
        {"\"", ""},
        {"\"\"", ""},
        {"\"open", "open"},
        {"close\"", "close"},
        {"a\\nb\\tc", "a\nb\tc"},
        {"\\b\\f\\r\\v", "\b\f\r\v"},
        {"two\\\\one", "two\\one"},
        {"\\q", "q"},
        {"end\\", "end"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(unquote(c.text), c.expected) << c.text;
    }
}

TEST(Escape, QuotedEscapedTextUnquotesToTheOriginal) {
    const std::string texts[] = {
        "plain", "C:\\puzzles\\cat.non", "line\nbreak\ttab\r\v\f\b", "say \"hi\"", "trailing\\", "",
    };
    for (const std::string& text : texts) {
        EXPECT_EQ(unquote("\"" + escape(text) + "\""), text) << text;
    }
    // The round trip would also pass if a line break were left as it is; this pins its written
    // form, which keeps a value on one line.
    EXPECT_EQ(escape("a\\b\n"), "a\\\\b\\n");
}

TEST(FormatTime, WritesMinutesSecondsAndOptionalHoursAndTenths) {
    struct Case {
        uint32_t ms;
        bool tenths;
        const char* expected;
    };
    // Tenths are cut off, not rounded: 59999 ms stays 00:59.9. Hours appear once there are any and
    // may take more than two digits; the largest uint32_t value gives 1193 hours.
    const Case cases[] = {
        {0, true, "00:00.0"},
        {62300, true, "01:02.3"},
        {3723400, true, "01:02:03.4"},
        {360000000, false, "100:00:00"},
        {59999, true, "00:59.9"},
        {60000, false, "01:00"},
        {4294967295u, true, "1193:02:47.2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(format_time(c.ms, c.tenths), c.expected) << c.ms;
    }
}

TEST(ParseTime, ReadsWhatFormatTimeWrites) {
    struct Case {
        const char* text;
        int expected;
    };
    // A number without a colon counts seconds, reading stops at a second point, and a value too
    // large for int is held at its maximum.
    const Case cases[] = {
        {"01:02.3", 62300},
        {"05:00", 300000},
        {"90", 90000},
        {"1.5", 1500},
        {"00:00.0", 0},
        {"x12", 0},
        {"", 0},
        {"01:02:03.4", 3723400},
        {"1.2.3", 1200},
        {"99999999999999999999:00", 2147483647},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parse_time(c.text), c.expected) << c.text;
    }
    // Whole tenths only, since format_time drops anything finer and the round trip would not
    // return it.
    for (uint32_t ms : {0u, 100u, 61200u, 3723400u, 360000000u}) {
        EXPECT_EQ(parse_time(format_time(ms, true)), static_cast<int>(ms));
    }
}

TEST(DecodeHtmlEntities, TurnsNamedAndNumericReferencesIntoUtf8) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // The lone & in "&&amp;;" stays and does not hide the reference right after it.
    const Case cases[] = {
        {"&copy; 2004 Jan", "\xC2\xA9 2004 Jan"},
        {"caf&eacute;", "caf\xC3\xA9"},
        {"&#233;&#xE9;&#XE9;", "\xC3\xA9\xC3\xA9\xC3\xA9"},
        {"&#x1F600;", "\xF0\x9F\x98\x80"},
        {"&euro;&hellip;&mdash;", "\xE2\x82\xAC\xE2\x80\xA6\xE2\x80\x94"},
        {"Tom &amp; Jerry &lt;3", "Tom & Jerry <3"},
        // Left alone: unknown names, no ';', invalid or empty numbers, case matters.
        {"&bogus; &copy &#; &#xD800; &#0; &#x110000; &COPY;",
         "&bogus; &copy &#; &#xD800; &#0; &#x110000; &COPY;"},
        {"&&amp;;", "&&;"},
        {"a & b", "a & b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decode_html_entities(c.text), c.expected) << c.text;
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/printable_text.hpp"

#include <gtest/gtest.h>
#include <string>

TEST(PrintableText, EscapesWhatATerminalOrAJsonReaderWouldMisread) {
    struct Case {
        std::string text;
        std::string line;
        std::string json;
    };
    const Case cases[] = {
        {"plain name.non", "plain name.non", "\"plain name.non\""},
        {"caf\xc3\xa9 \xe2\x9c\x93", "caf\xc3\xa9 \xe2\x9c\x93", "\"caf\xc3\xa9 \xe2\x9c\x93\""},
        {"a\nb\tc\rd", "a\\nb\\tc\\rd", "\"a\\nb\\tc\\rd\""},
        {"\x1b[31mred\x7f", "\\x1b[31mred\\x7f", "\"\\u001b[31mred\\u007f\""},
        {"back\\slash \"q\"", "back\\\\slash \"q\"", "\"back\\\\slash \\\"q\\\"\""},
        // C1 controls, and bytes that begin no valid sequence: a lone continuation byte, a
        // truncated sequence, an overlong form and an encoded surrogate.
        {"\xc2\x9b"
         "x",
         "\\u009bx", "\"\\u009bx\""},
        {"\x80 \xe2\x9c \xc0\xaf \xed\xa0\x80", "\\x80 \\xe2\\x9c \\xc0\\xaf \\xed\\xa0\\x80",
         "\"\\udc80 \\udce2\\udc9c \\udcc0\\udcaf \\udced\\udca0\\udc80\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(printable_text(c.text), c.line) << c.line;
        EXPECT_EQ(json_quoted(c.text), c.json) << c.line;
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/utf8.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

// Checks stepping through UTF-8 text by byte offset, forwards and backwards, one character or
// several at a time. Well-formed sequences are crossed whole, while malformed bytes count as one
// character each, so a step always makes progress until it reaches an end of the text.
TEST(Utf8, StepsOverWholeSequencesOfEveryLength) {
    // a, Å (2 bytes), € (3 bytes), 😀 (4 bytes), b
    const std::string text = "a\xC3\x85\xE2\x82\xAC\xF0\x9F\x98\x80"
                             "b";
    const std::size_t starts[] = {0, 1, 3, 6, 10, 11};
    for (std::size_t i = 0; i + 1 < std::size(starts); ++i) {
        EXPECT_EQ(next_character(text, starts[i]), starts[i + 1]);
        EXPECT_EQ(previous_character(text, starts[i + 1]), starts[i]);
    }
    EXPECT_EQ(next_character(text, 11), 11u);
    EXPECT_EQ(previous_character(text, 0), 0u);
    EXPECT_EQ(characters_forward(text, 0, 3), 6u);
    // A count beyond the text stops at its end, here 11, and going back stops at 0.
    EXPECT_EQ(characters_forward(text, 3, 99), 11u);
    EXPECT_EQ(characters_back(text, 11, 2), 6u);
    EXPECT_EQ(characters_back(text, 6, 99), 0u);
}

TEST(Utf8, MalformedBytesAreSteppedOverOneByOne) {
    const std::string stray_continuation = "a\x85"
                                           "b";
    EXPECT_EQ(next_character(stray_continuation, 1), 2u);
    EXPECT_EQ(previous_character(stray_continuation, 2), 1u);

    const std::string truncated = "\xE2\x82"
                                  "b"; // a three-byte lead with one continuation
    EXPECT_EQ(next_character(truncated, 0), 1u);
    EXPECT_EQ(previous_character(truncated, 2), 1u);
    // The lead, its lone continuation and the b are three steps, so three back from the end reach
    // 0.
    EXPECT_EQ(characters_back(truncated, 3, 3), 0u);

    const std::string lead_at_end = "ab\xC3";
    EXPECT_EQ(next_character(lead_at_end, 2), 3u);
}

} // namespace

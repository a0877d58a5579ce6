// SPDX-License-Identifier: GPL-3.0-or-later
// The file-name rules that pick a format, a picture type and what the browser lists.
#include "formats/file_names.hpp"
#include "formats/puzzle_format.hpp"

#include <gtest/gtest.h>

namespace {

TEST(FileNames, TheExtensionIsThatOfTheLastPartLowerCased) {
    struct Case {
        const char* path;
        const char* name;
        const char* extension;
    };
    const Case cases[] = {
        {"/home/ann/puzzles/Cat.NON", "Cat.NON", ".non"},
        {"cat.non", "cat.non", ".non"},
        {"archive.tar.GZ", "archive.tar.GZ", ".gz"},
        // A point in a folder's name is not the file's extension.
        {"/home/ann/puzzles.v2/readme", "readme", ""},
        {"/home/ann/my.g/cat", "cat", ""},
        {"noextension", "noextension", ""},
        {"trailing.", "trailing.", "."},
        {"", "", ""},
        // Only ASCII letters change case: the bytes of UTF-8 text stay as they are.
        {"bild.\xc3\x84PNG", "bild.\xc3\x84PNG", ".\xc3\x84png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(file_name_of(c.path), c.name) << c.path;
        EXPECT_EQ(extension_of(c.path), c.extension) << c.path;
    }
}

TEST(FileNames, TheFormatFollowsTheExtensionOfTheFileNameOnly) {
    EXPECT_EQ(format_of("/a/B.XML"), PuzzleFormat::XML);
    EXPECT_EQ(format_of("/a/b.Nin"), PuzzleFormat::NIN);
    EXPECT_EQ(codec_with_extension("/a/puzzles.g/cat"), nullptr);
    EXPECT_EQ(format_of("/a/puzzles.g/cat"), PuzzleFormat::NON);
    ASSERT_NE(codec_with_extension("cat.MK"), nullptr);
    EXPECT_EQ(codec_with_extension("cat.MK")->format, PuzzleFormat::MK);
}

} // namespace

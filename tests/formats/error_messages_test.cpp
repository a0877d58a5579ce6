#include "files/file_error.hpp"
#include "formats/format_errors.hpp"
#include "formats/puzzle_format.hpp"
#include "files/error_messages.hpp"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

// The reason a reader gives for the text, as the user sees it.
std::string reason_for(const std::string& text, PuzzleFormat format) {
    std::istringstream in(text);
    Puzzle puzzle;
    try {
        read_puzzle(in, puzzle, format);
    } catch (const std::exception& error) {
        return plain_reason(error);
    }
    return "";
}

} // namespace

TEST(ErrorMessages, ReasonsAreSentencesWithoutInternalNames) {
    struct Case {
        std::string text;
        PuzzleFormat format;
        std::string reason;
    };
    const Case cases[] = {
        {"#d\n   b:X  #000000   black\n: rows\n1q\n: columns\n1\n", PuzzleFormat::G,
         "The clues of row 1 use the color symbol 'q', which the color table does not define."},
        {"width 2\nheight 1\nrows\ngreen 1\ncolumns\n1\n0\n", PuzzleFormat::NON,
         "The clues of row 1 use the color \"green\", which the file does not define."},
        {"width 5\nheight 1\nrows\n3 3\ncolumns\n1\n1\n1\n1\n1\n", PuzzleFormat::NON,
         "The clues of row 1 need more than the 5 cells it has."},
        {"width 2\nheight 2\nrows\n1\ncolumns\n1\n1\n", PuzzleFormat::NON,
         "The number of clue lines does not match the size of the puzzle."},
        {"width 2000\n", PuzzleFormat::NON, "Puzzle width exceeds the limit of 1024."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reason_for(c.text, c.format), c.reason) << c.text;
    }

    EXPECT_EQ(plain_reason(InvalidPuzzleFile("::read_grid: invalid puzzle state")),
              "The rows of a grid in it have different lengths.");
    EXPECT_EQ(plain_reason(std::invalid_argument("stoi")),
              "The file holds a value that cannot be read.");
    EXPECT_EQ(plain_reason(std::out_of_range("vector::_M_range_check: __n (which is 3)")),
              "The file holds a value that cannot be read.");
    EXPECT_EQ(plain_reason(std::bad_alloc()), "There is not enough memory.");
    const std::string path = "/home/me/puzzles/cat.non";
    EXPECT_EQ(plain_reason(
                  std::runtime_error("load_puzzle_file: could not open puzzle file " + path), path),
              "The file could not be opened.");
    EXPECT_EQ(plain_reason(FileWriteError("SaveManager::save_progress: could not save to file x",
                                          std::error_code(ENOSPC, std::generic_category()))),
              "The disk is full.");
    EXPECT_EQ(
        plain_reason(std::filesystem::filesystem_error(
            "cannot create directories", path, std::error_code(ENOTDIR, std::generic_category()))),
        "A file stands where a folder should be.");
}

TEST(ErrorMessages, LongPathsAreShortenedInTheMiddle) {
    EXPECT_EQ(shorten_middle("short", 10), "short");
    EXPECT_EQ(shorten_middle("abcdefghijkl", 7), "abc\xE2\x80\xA6jkl");
    // Characters, not bytes: no UTF-8 sequence is cut.
    EXPECT_EQ(shorten_middle("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 4),
              "\xC3\xA9\xC3\xA9\xE2\x80\xA6\xC3\xA9");

    const std::string deep = "/home/me/" + std::string(200, 'x') + "/cat.non";
    const std::string message = load_error_message(deep, std::runtime_error("x: y z"));
    EXPECT_EQ(message.rfind("Error loading puzzle:\n\n/home/me/", 0), 0u) << message;
    EXPECT_NE(message.find("\xE2\x80\xA6"), std::string::npos);
    EXPECT_NE(message.find("/cat.non\n\nY z."), std::string::npos) << message;
    EXPECT_EQ(progress_save_error_message("/a/b/cat.non", std::runtime_error("x: y z")),
              "Your progress could not be saved.\n\ncat.non\n\nY z.");
}

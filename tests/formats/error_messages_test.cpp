// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/error_messages.hpp"
#include "files/file_error.hpp"
#include "formats/format_errors.hpp"
#include "formats/puzzle_file.hpp"
#include "formats/puzzle_format.hpp"
#include "model/color_palette.hpp"
#include "support/temporary_directory.hpp"

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

// What every message the user sees must avoid: the names of the code and the standard
// library's own texts.
void expect_plain(const std::string& message) {
    // Static, so that the expression is built once for all calls. It finds "::", "()", words with
    // an underscore and words with a capital inside, such as readGrid or InvalidPuzzleFile. Words
    // wholly in capitals, such as XML or RRGGBB, pass.
    static const std::regex internal_name(
        R"(::|\bstd\b|\bsto[il]l?\b|_M_|map<|\w+_\w+|\b[a-z]+[A-Z]\w*|\b[A-Z][a-z]+[A-Z]\w*|\(\))");
    std::smatch found;
    EXPECT_FALSE(std::regex_search(message, found, internal_name))
        << "\"" << found.str() << "\" in: " << message;
    // front() and back() below need at least one character, so an empty message must leave the
    // function here.
    ASSERT_FALSE(message.empty());
    // isupper is defined only for values of unsigned char and EOF. A plain char from a UTF-8
    // sequence can be negative.
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(message.front()))) << message;
    EXPECT_EQ(message.back(), '.') << message;
}

// The reason the user is given when the puzzle screen opens a file of this name and text.
std::string reason_for_file(const std::string& name, const std::string& text) {
    TemporaryDirectory folder("tavlo_error_messages_");
    const std::string path = (folder.root / name).string();
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before it is loaded. Binary mode keeps the line feeds as given, and with them the line
    // numbers.
    std::ofstream(path, std::ios::binary) << text;
    try {
        load_puzzle_file(path);
    } catch (const std::exception& error) {
        const std::string reason = plain_reason(error, path);
        // Each case thereby also checks the whole message of the screen: heading, path shortened
        // to 60 characters, and reason, with an empty line between them.
        EXPECT_EQ(load_error_message(path, error),
                  "Error loading puzzle:\n\n" + shorten_middle(path, 60) + "\n\n" + reason);
        return reason;
    }
    // A file that loads gives this text, which equals none of the expected reasons and also fails
    // expect_plain, as it starts with a bracket and has no full stop.
    return "(read without error)";
}

} // namespace

// Every refusal of a reader the puzzle screen can meet, with the line where the file has one.
TEST(ErrorMessages, EveryReaderRefusalIsPlainAndNamesItsLine) {
    // The ending of the name matters, as the same text would mean something else to the reader of
    // another format.
    struct Case {
        const char* name;
        std::string text;
        std::string reason;
    };
    const std::string g_table = "#d\n   b:X  #000000   black\n: rows\n";
    const Case cases[] = {
        {"width.non", "width abc\nheight 1\n",
         "Line 1: The width must be a whole number from 1 to 1024."},
        {"height.non", "width 1\nheight -3\n",
         "Line 2: The height must be a whole number from 1 to 1024."},
        {"huge.non", "width 2000\n",
         "Line 1: The width is more than 1024 cells, the most a puzzle can have."},
        {"number.non", "width 1\nheight 1\nrows\n99999999999\ncolumns\n1\n",
         "Line 4: A clue number is too large."},
        {"green.non", "width 2\nheight 1\nrows\ngreen 1\ncolumns\n1\n0\n",
         "Line 4: The clues of row 1 use the colour \"green\", which the file does not define."},
        {"long_row.non", "width 5\nheight 1\nrows\n3 3\ncolumns\n1\n1\n1\n1\n1\n",
         "Line 4: The clues of row 1 need more than the 5 cells it has."},
        // The last line has no line feed.
        {"long_column.non", "width 1\nheight 1\nrows\n1\ncolumns\n5",
         "Line 6: The clues of column 1 need more than the 1 cell it has."},
        {"short_rows.non", "width 2\nheight 2\nrows\n1\ncolumns\n1\n1\n",
         "Line 5: The number of clue lines does not match the size of the puzzle."},
        // A block cut short by the end of the file is about no line.
        {"cut.non", "width 1\nheight 2\nrows\n1\n",
         "The number of clue lines does not match the size of the puzzle."},
        {"cut_unterminated.non", "width 1\nheight 1\nrows\n1\ncolumns",
         "The number of clue lines does not match the size of the puzzle."},
        {"wider.non", "width 1\nheight 1\nrows\n1\ncolumns\n1\nwidth 2\n",
         "Line 7: The width changes after the column clues."},
        {"twice.non", "width 1\nheight 1\nrows\n1\nrows\n1\n",
         "Line 5: The row clues are given twice."},
        {"empty.non", "", "It holds no puzzle: there are no rows or no columns."},
        {"no_row.non", "width 1\nheight 1\ncolor red FF0000\nrows\n1\ncolumns\nred 1\n",
         "A column clue uses a colour that no row uses."},
        {"symbol.g", g_table + "1q\n: columns\n1\n",
         "Line 4: The clues of row 1 use the colour symbol 'q', which the colour table does not "
         "define."},
        {"triddler.g", "#t\n",
         "Line 1: It is a puzzle on a hexagonal grid, which cannot be played "
         "here."},
        {"glue.g", "#d\n   a:   <black   glue\n",
         "Line 2: It is a puzzle with glue triangles, which cannot be played here."},
        {"negative.g", g_table + "2\n-1\n: columns\n1\n", "Line 5: A clue number is negative."},
        {"endless.g", g_table + "2000\n: columns\n1\n",
         "Line 4: The clues of row 1 need more cells than any puzzle has."},
        {"hash.mk", "2 2\n1\n#\n1\n1\n",
         "Line 3: The number of clue lines does not match the size of the puzzle."},
        {"cut.mk", "1 1\n", "The number of clue lines does not match the size of the puzzle."},
        {"tall.mk", "2000 1\n",
         "Line 1: The height is more than 1024 cells, the most a puzzle can have."},
        {"long_row.mk", "1 2\n2 1\n#\n1\n1\n",
         "Line 2: The clues of row 1 need more than the 2 cells it has."},
        {"long_column.nin", "1 1\n1\n5\n",
         "Line 3: The clues of column 1 need more than the 1 cell it has."},
        {"broken.xml", "<puzzleset>\n<puzzle>\n<clues <\n",
         "Line 3: The file is not valid XML: error parsing start element tag."},
        {"none.xml", "<puzzleset>\n</puzzleset>\n", "The file holds no <puzzle>."},
        {"count.xml",
         "<puzzle>\n<clues type=\"rows\">\n<line><count>x</count></line>\n</clues>\n</puzzle>",
         "Line 3: The clue count \"x\" is not a whole number of cells."},
        {"undefined.xml",
         "<puzzle>\n<clues type=\"rows\"><line>\n<count>1</count>\n<count "
         "color=\"red\">1</count>\n</line></clues>\n</puzzle>",
         "Line 4: The colour \"red\" is not defined."},
        {"hex.xml", "<puzzle>\n<color name=\"red\">\n#GG0000</color>\n</puzzle>",
         "Line 2: The colour \"#GG0000\" is not written as RGB or RRGGBB in hexadecimal."},
        {"columns.xml", "\n<puzzle><clues type=\"rows\"/></puzzle>",
         "Line 2: The puzzle has no column clues."},
        {"goal.xml",
         "<puzzle>\n<clues type=\"rows\"><line><count>1</count></line></clues>\n"
         "<clues type=\"columns\"><line><count>1</count></line></clues>\n"
         "<solution><image>|X|\n|X|</image></solution>\n</puzzle>",
         "Line 4: The solution picture does not have the puzzle's size."},
    };
    for (const Case& c : cases) {
        const std::string reason = reason_for_file(c.name, c.text);
        EXPECT_EQ(reason, c.reason) << c.name;
        expect_plain(reason);
    }
    // The subfolder does not exist, so the helper cannot write the file and the loader meets a
    // missing one. The exact wording is left open here; it just has to be plain.
    expect_plain(reason_for_file("missing/cat.non", ""));
}

TEST(ErrorMessages, ReasonsAreSentencesWithoutInternalNames) {
    // The texts carry the name of a function up to the colon, as the program's exceptions do. That
    // part must be dropped, and the rest is reworded where it would mean little to a user.
    EXPECT_EQ(plain_reason(InvalidPuzzleFile("::read_grid: invalid puzzle state")),
              "The rows of a grid in it have different lengths.");
    EXPECT_EQ(plain_reason(UndefinedColor("ColorPalette::at: green is not defined")),
              "The colour \"green\" is not defined.");
    // A colour symbol and a colour name have similar texts but need different sentences, so both
    // are checked.
    EXPECT_EQ(
        plain_reason(UndefinedColor("ColorPalette::operator[]: color symbol q is not defined")),
        "The colour symbol \"q\" is not defined.");
    // The standard library's errors are told by their types, whatever their text says.
    EXPECT_EQ(plain_reason(std::invalid_argument("stoi")),
              "The file holds a value that cannot be read.");
    EXPECT_EQ(plain_reason(std::out_of_range("vector::_M_range_check: __n (which is 3)")),
              "The file holds a value that cannot be read.");
    // The same words as in the UndefinedColor case above, but in a plain std::out_of_range: the
    // type decides, so the name green is not passed on.
    EXPECT_EQ(plain_reason(std::out_of_range("ColorPalette::at: green is not defined")),
              "The file holds a value that cannot be read.");
    // ... and the program's own keep theirs, a name from the file with "_M_" in it included.
    EXPECT_EQ(plain_reason(PuzzleFileOutOfRange(
                  "non_format::read_clues: the clues of row 1 use the color \"a_M_b\", which "
                  "the file does not define")),
              "The clues of row 1 use the colour \"a_M_b\", which the file does not define.");
    EXPECT_EQ(plain_reason(UndefinedColor("ColorPalette::at: x_M_ is not defined")),
              "The colour \"x_M_\" is not defined.");
    EXPECT_EQ(plain_reason(std::bad_alloc()), "There is not enough memory.");
    // The name of the library call is replaced by a sentence, while the library's explanation
    // after the colon is kept.
    EXPECT_EQ(plain_reason(std::runtime_error("IMG_Load: Unsupported image format")),
              "The file is not a picture that can be read: Unsupported image format.");
    // The path is given to plain_reason as well, and the reason must not repeat it, since the full
    // message already shows it above the reason.
    const std::string path = "/home/me/puzzles/cat.non";
    EXPECT_EQ(plain_reason(
                  std::runtime_error("load_puzzle_file: could not open puzzle file " + path), path),
              "The file could not be opened.");
    // The text says nothing of a full disk: the sentence has to come from the error code, ENOSPC.
    EXPECT_EQ(plain_reason(FileWriteError("SaveManager::save_progress: could not save to file x",
                                          std::error_code(ENOSPC, std::generic_category()))),
              "The disk is full.");
    // Here too the code decides. ENOTDIR means that a part of the path which should be a folder is
    // something else.
    EXPECT_EQ(
        plain_reason(std::filesystem::filesystem_error(
            "cannot create directories", path, std::error_code(ENOTDIR, std::generic_category()))),
        "A file stands where a folder should be.");
}

// What saving can refuse, as the puzzle screen says it.
TEST(ErrorMessages, SavingRefusalsArePlain) {
    TemporaryDirectory folder("tavlo_save_messages_");
    Puzzle colours;
    // A complete puzzle of two cells in two colours. It can be saved as .non, so the cases that
    // use it fail because of the format or the path and not because of the puzzle.
    std::istringstream text("width 2\nheight 1\ncolor red FF0000\ncolor blue 0000FF\nrows\n"
                            "red 1 blue 1\ncolumns\nred 1\nblue 1\n");
    read_puzzle(text, colours, PuzzleFormat::NON);
    struct Case {
        std::string path;
        Puzzle puzzle;
        std::string reason;
    };
    // Each case has one thing wrong. The first two paths could be written but their formats hold
    // no colours, the third has a good path and an empty puzzle, and the last two have a good
    // puzzle but a path that is a folder or lies in a missing one.
    const Case cases[] = {
        {(folder.root / "c.mk").string(), colours,
         "The .mk format cannot store colours: save the puzzle as .non or .g to keep them."},
        {(folder.root / "c.nin").string(), colours,
         "The .nin format cannot store colours: save the puzzle as .non or .g to keep them."},
        {(folder.root / "empty.non").string(), Puzzle{},
         "It holds no puzzle: there are no rows or no columns."},
        {folder.root.string(), colours,
         "There is a folder (or something else that is not a file) of this name: choose another "
         "name."},
        {(folder.root / "missing" / "c.non").string(), colours, "The folder does not exist."},
    };
    for (const Case& c : cases) {
        try {
            save_puzzle_file(c.path, c.puzzle);
            // save_puzzle_file must throw. If it returns, nothing below would run and the case
            // would pass unnoticed.
            ADD_FAILURE() << c.path << " was saved";
        } catch (const std::exception& error) {
            EXPECT_EQ(plain_reason(error, c.path), c.reason) << c.path;
            expect_plain(plain_reason(error, c.path));
        }
    }
}

// Why the program stops, as standard error tells it.
TEST(ErrorMessages, FailureReasonsNameTheStepInPlainWords) {
    struct Case {
        std::string what;
        std::string reason;
    };
    // The part before the first colon tells which step failed. SDL_Init and SDL_CreateWindow turn
    // into a sentence of their own in front of the library's text, and a font that cannot be
    // opened gets advice added. Other prefixes are dropped, and the rest gets a capital and a full
    // stop. The last case shows that "_M_" in the program's own error does not hide the text.
    const Case cases[] = {
        {"SDL_Init: No available video device",
         "The video system could not be started: No available video device."},
        {"SDL_CreateWindow: Could not create GL context",
         "The window could not be opened: Could not create GL context."},
        {"SDLFont::resize: Could not open font /data/fonts/FreeSans.ttf",
         "Could not open font /data/fonts/FreeSans.ttf. Install the GNU FreeFont fonts (on "
         "Debian, the package fonts-freefont-ttf)."},
        {"ViewManager::pop: no game view found", "No game view found."},
        {"Puzzle::load: a name with _M_ in it", "A name with _M_ in it."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(failure_reason(std::runtime_error(c.what)), c.reason) << c.what;
    }
    // In contrast to the case with "_M_" above, this is a type of the standard library, so its
    // text is withheld and a general sentence stands in.
    EXPECT_EQ(failure_reason(std::out_of_range("vector::_M_range_check: __n (which is 3)")),
              "An internal error stopped the program.");
    EXPECT_EQ(failure_reason(std::bad_function_call()), "An internal error stopped the program.");
    EXPECT_EQ(failure_reason(std::bad_alloc()), "There is not enough memory.");
}

TEST(ErrorMessages, LongPathsAreShortenedInTheMiddle) {
    EXPECT_EQ(shorten_middle("short", 10), "short");
    // The limit of 7 counts the ellipsis, which is one character in three bytes, so 3 + 1 + 3
    // remain of the 12. When the rest is odd, the front gets the extra character: a limit of 4
    // keeps two in front and one behind.
    EXPECT_EQ(shorten_middle("abcdefghijkl", 7), "abc\xE2\x80\xA6jkl");
    // Characters, not bytes: no UTF-8 sequence is cut.
    EXPECT_EQ(shorten_middle("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 4),
              "\xC3\xA9\xC3\xA9\xE2\x80\xA6\xC3\xA9");

    // The path has 9 + 200 + 8 = 217 characters, well above the 60 that the message allows, so the
    // cut falls among the x's and both the start and the file name stay readable.
    const std::string deep = "/home/me/" + std::string(200, 'x') + "/cat.non";
    const std::string message = load_error_message(deep, std::runtime_error("x: y z"));
    // rfind with position 0 can match at the very start and nowhere else, so this asks whether the
    // message begins with the text.
    EXPECT_EQ(message.rfind("Error loading puzzle:\n\n/home/me/", 0), 0u) << message;
    EXPECT_NE(message.find("\xE2\x80\xA6"), std::string::npos);
    EXPECT_NE(message.find("/cat.non\n\nY z."), std::string::npos) << message;
    // The message about saving progress gives the file name without its folders, unlike the one
    // about loading. In both, "x: y z" loses its prefix and becomes "Y z."
    EXPECT_EQ(progress_save_error_message("/a/b/cat.non", std::runtime_error("x: y z")),
              "Your progress could not be saved.\n\ncat.non\n\nY z.");
}

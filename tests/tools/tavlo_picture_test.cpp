// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the tavlo-picture command on an image as an author would; skipped when it has not
// been built (it comes with the game).
#include "formats/picture_import.hpp"
#include "formats/puzzle_format.hpp"
#include "formats/solution_picture.hpp"
#include "support/program_run.hpp"

#include <SDL_image.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <tavlo_version.hpp>

namespace fs = std::filesystem;

namespace {

// The tests look for this file first and skip themselves when it is absent.
const std::string tool = std::string(TAVLO_BINARY_DIR) + "/tavlo-picture";

// The arguments go to the shell as they are, so callers must quote paths themselves. Standard
// error is merged into out, which lets the tests check error messages and normal output in the
// same string.
ProgramRun run(const std::string& arguments) {
    return run_command("'" + tool + "' " + arguments + " 2>&1");
}

// A 4 x 2 picture, each cell 2 x 2 pixels: a red bar over a blue dot, on white.
fs::path write_flag(const fs::path& folder) {
    RgbaImage image;
    image.width = 8;
    image.height = 4;
    const RgbaPixel white{255, 255, 255, 255};
    const RgbaPixel red{220, 0, 0, 255};
    const RgbaPixel blue{0, 0, 230, 255};
    // One character is one pixel. The bar covers columns 0 to 5 of the upper two rows, which is
    // cells 0 to 2 of the first cell row; the dot covers columns 4 and 5 below, which is cell 2 of
    // the second. Reduced to 4 x 2 cells this reads "rrr." over "..b.", the preview the tests
    // expect.
    const char* rows[] = {"rrrrrr..", "rrrrrr..", "....bb..", "....bb.."};
    for (const char* row : rows) {
        for (const char* c = row; *c; ++c) {
            image.pixels.push_back(*c == 'r' ? red : *c == 'b' ? blue : white);
        }
    }
    // Importing at the image's own 8 x 4 size gives one cell per pixel, so the picture written out
    // still has the 2 x 2 blocks the tool has to reduce. The two colours are red and blue; white
    // is the background.
    PictureImportSettings same_size;
    same_size.width = 8;
    same_size.height = 4;
    same_size.colors = 2;
    const Puzzle drawn = puzzle_from_picture(image, same_size);
    const fs::path path = folder / "flag.png";
    // The stream closes when the function returns, so the file is complete before a caller starts
    // the tool on it.
    std::ofstream out(path, std::ios::binary);
    write_solution_picture(out, drawn.grid, PictureFormat::PNG);
    return path;
}

// Reads the bytes unchanged for comparing a file before and after a run. A file that cannot be
// opened gives an empty string.
std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The flag of write_flag as a JPEG, each cell 8 x 8 pixels so that the compression keeps
// its colours apart.
fs::path write_jpeg_flag(const fs::path& folder) {
    // 32 x 16 pixels make 4 x 2 cells of 8 x 8.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 32, 16, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 255, 255));
    // The bar is 24 pixels wide, three cells of the upper row; the dot starts at 16, 8, the third
    // cell of the lower row.
    const SDL_Rect bar{0, 0, 24, 8};
    const SDL_Rect dot{16, 8, 8, 8};
    SDL_FillRect(surface, &bar, SDL_MapRGB(surface->format, 220, 0, 0));
    SDL_FillRect(surface, &dot, SDL_MapRGB(surface->format, 0, 0, 230));
    const fs::path path = folder / "flag.jpg";
    // EXPECT lets the function go on after a failed save, so the surface is still freed.
    EXPECT_EQ(IMG_SaveJPG(surface, path.c_str(), 95), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    return path;
}

// A folder with a fixed name that is emptied before use, so files left by an interrupted run
// cannot affect the checks. The destructor removes it even when an ASSERT leaves the test early.
// Tests need different names, since a second object with the same name would delete the first
// one's files.
struct ToolFolder {
    fs::path path;
    explicit ToolFolder(const std::string& name) : path(fs::temp_directory_path() / name) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~ToolFolder() { fs::remove_all(path); }
};

// Single quotes keep spaces and most special characters from the shell; the path itself must not
// contain a single quote.
std::string quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

} // namespace

TEST(TavloPicture, ShowsTheImageAsAPuzzleAndWritesItOnlyWhenAskedTo) {
    if (!fs::exists(tool)) {
        GTEST_SKIP() << "tavlo-picture not built";
    }
    const fs::path folder = fs::temp_directory_path() / "tavlo_picture_test";
    fs::create_directories(folder);
    const fs::path flag = write_flag(folder);

    ProgramRun preview = run("--size 4x2 --colors 2 '" + flag.string() + "'");
    EXPECT_EQ(preview.status, 0) << preview.out;
    // Two rows of four cells with their line ends are 10 characters; the rest of the output is
    // checked separately.
    EXPECT_EQ(preview.out.substr(0, 10), "rrr.\n..b.\n") << preview.out;
    EXPECT_NE(preview.out.find("4x2: "), std::string::npos) << preview.out;
    // Without an output argument the tool only shows the puzzle.
    EXPECT_FALSE(fs::exists(folder / "flag.non"));

    const fs::path written = folder / "flag.non";
    ProgramRun check =
        run("--check --size 4x2 --colors 2 '" + flag.string() + "' '" + written.string() + "'");
    EXPECT_EQ(check.status, 0) << check.out;
    std::ifstream in(written);
    Puzzle puzzle;
    read_puzzle(in, puzzle, PuzzleFormat::NON);
    EXPECT_EQ(puzzle.width(), 4);
    EXPECT_EQ(puzzle.height(), 2);
    // ASSERT stops the test here if the second row has no clue, because the next line indexes it.
    ASSERT_EQ(puzzle.row_clues[1].size(), 1u);
    EXPECT_NE(puzzle.row_clues[0][0].color, puzzle.row_clues[1][0].color);
    // The title comes from the picture's file name without its extension.
    EXPECT_EQ(puzzle.property("title"), "flag");

    // One colour: the red and the blue both become black.
    ProgramRun single = run("--size 4x2 '" + flag.string() + "'");
    // Without --colors the picture gets one colour, shown as X.
    EXPECT_EQ(single.out.substr(0, 10), "XXX.\n..X.\n") << single.out;

    // Bad options are usage errors, before the picture is even read.
    for (const std::string& bad : {"--colors 9 '" + flag.string() + "'",
                                   "--size 4 '" + flag.string() + "'", std::string("--bogus x")}) {
        ProgramRun refused = run(bad);
        // Status 2 stands for a wrong command line; a file that is refused gives 1, as the later
        // tests check.
        EXPECT_EQ(refused.status, 2) << bad;
    }
    fs::remove_all(folder);
}

// Every refusal names the file, the line where the text has one, and the problem in plain
// words.
TEST(TavloPicture, RefusalsNameTheFileAndTheLine) {
    if (!fs::exists(tool)) {
        GTEST_SKIP() << "tavlo-picture not built";
    }
    const fs::path folder = fs::temp_directory_path() / "tavlo_picture_refusals";
    fs::create_directories(folder);
    const std::string red = "color: r FF0000 red\n";
    struct Case {
        const char* name;
        std::string text; // no file when empty
        std::string arguments_after;
        std::string message;
    };
    const Case cases[] = {
        {"bogus.txt", "title: Cat\nnonsense\n", "", "Line 2: Expected \"key: value\" or \"---\"."},
        {"short.txt", "color: r FF0000\n", "", "Line 1: Expected \"color: SYMBOL RRGGBB NAME\"."},
        {"white.txt", "color: w FFFFFF white\n", "",
         "Line 1: A colour may not be the background white."},
        {"symbol.txt", red + "---\nrq\n", "", "Line 3: Row 1 uses the undeclared symbol 'q'."},
        {"ragged.txt", red + "---\nrr\nr\n", "", "Line 4: Row 2 is not as wide as the first row."},
        {"empty.txt", red + "---\n", "", "There are no picture rows after a line \"---\"."},
        {"missing.txt", "", "", "The file does not exist."},
    };
    for (const Case& c : cases) {
        const fs::path path = folder / c.name;
        // The row with empty text gets no file, which is how missing.txt comes to be missing.
        if (!c.text.empty()) {
            std::ofstream(path) << c.text;
        }
        ProgramRun refused = run("'" + path.string() + "'");
        EXPECT_EQ(refused.status, 1) << c.name;
        // The whole output is compared, so an extra line or a second message would fail as well.
        EXPECT_EQ(refused.out, "tavlo-picture: " + path.string() + ": " + c.message + "\n");
    }

    // A writer's refusal names the file it was to write.
    const fs::path two = folder / "two.txt";
    // Two colours are needed here: the picture itself is valid, and the refusal comes from the .mk
    // format of the output.
    std::ofstream(two) << red << "color: b 0000FF blue\n---\nrb\n";
    const fs::path mk = folder / "two.mk";
    ProgramRun refused = run("'" + two.string() + "' '" + mk.string() + "'");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "tavlo-picture: " + mk.string() +
                               ": The .mk format cannot store colours: save the puzzle as .non "
                               "or .g to keep them.\n");
    // The refusal must not leave an empty or partial output file behind.
    EXPECT_FALSE(fs::exists(mk));
    fs::remove_all(folder);
}

TEST(TavloPicture, HelpAndVersion) {
    if (!fs::exists(tool)) {
        GTEST_SKIP() << "tavlo-picture not built";
    }
    const ProgramRun help = run("--help");
    EXPECT_EQ(help.status, 0);
    // rfind with position 0 finds the text only at the very start, so this is a prefix check.
    EXPECT_EQ(help.out.rfind("Usage: tavlo-picture ", 0), 0u) << help.out;
    const ProgramRun version = run("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("tavlo-picture (Tavlo) ") + tavlo_version + "\n");
}

TEST(TavloPicture, ReadsAJpegAndRefusesWhatIsNoPictureItCanRead) {
    if (!fs::exists(tool)) {
        GTEST_SKIP() << "tavlo-picture not built";
    }
    ToolFolder folder("tavlo_picture_kinds");
    const fs::path jpeg = write_jpeg_flag(folder.path);
    // Same options and same expected cells as for the PNG flag, although the JPEG has 8 x 8 pixels
    // per cell and slightly altered colours.
    const ProgramRun read = run("--size 4x2 --colors 2 " + quoted(jpeg));
    EXPECT_EQ(read.status, 0) << read.out;
    EXPECT_EQ(read.out.substr(0, 10), "rrr.\n..b.\n") << read.out;

    // Bytes that are neither an image nor text, a text under a picture's name, and a PNG
    // whose signature is followed by nothing SDL2_image can decode.
    std::ofstream(folder.path / "junk.bin", std::ios::binary) << std::string("\x01\x02\0\xff", 4);
    std::ofstream(folder.path / "text.jpg") << "title: Cat\n---\nX\n";
    std::ofstream(folder.path / "broken.png", std::ios::binary) << "\x89PNG\r\n\x1a\nnothing";
    for (const char* name : {"junk.bin", "text.jpg", "broken.png"}) {
        const ProgramRun refused = run(quoted(folder.path / name));
        EXPECT_EQ(refused.status, 1) << name;
        // Only the common part of the message is looked for, since the full output also depends on
        // the file.
        EXPECT_NE(refused.out.find("not a picture it can read"), std::string::npos)
            << name << ": " << refused.out;
    }
}

// The command line is checked before anything is written: the picture must exist, the
// output must be a puzzle file and not the picture itself.
TEST(TavloPicture, RefusesOutputsThatWouldLoseDataAndChecksThePictureFirst) {
    if (!fs::exists(tool)) {
        GTEST_SKIP() << "tavlo-picture not built";
    }
    ToolFolder folder("tavlo_picture_outputs");
    const fs::path flag = write_flag(folder.path);
    // Taken before any run, to show at the end that no refused command touched the picture.
    const std::string picture_bytes = contents(flag);
    // The link has another path but leads to the same file, so comparing the two paths as text
    // would not notice that the output is the picture.
    fs::create_symlink(flag, folder.path / "link.png");
    const fs::path text_picture = folder.path / "self.non";
    // The .non extension is one the tool can write, so the refusal for this file must come from
    // input and output being the same, not from an unknown extension.
    std::ofstream(text_picture) << "---\nX\n";
    struct Case {
        std::string arguments;
        int status;
        std::string says;
    };
    // Status 2 is expected where the command line itself is wrong, and 1 where the named input
    // cannot be used. The two --size rows lie on either side of the range: a width of 0 is below
    // 1, and a height of 2000 is above 1024.
    const Case cases[] = {
        {quoted(flag) + " " + quoted(flag), 2, "the output would replace the picture"},
        {quoted(flag) + " " + quoted(folder.path / "link.png"), 2,
         "the output would replace the picture"},
        {quoted(text_picture) + " " + quoted(text_picture), 2,
         "the output would replace the picture"},
        {quoted(flag) + " " + quoted(folder.path / "out.txt"), 2, "unknown puzzle file extension"},
        {quoted(flag) + " " + quoted(folder.path / "out.png"), 2, "unknown puzzle file extension"},
        {"--size 4x2 " + quoted(folder.path / "missing.png"), 1, "The file does not exist."},
        {"--size 0x2 " + quoted(flag), 2, "--size must be 1 to 1024"},
        {"--size 4x2000 " + quoted(flag), 2, "--size must be 1 to 1024"},
        {"--check " + quoted(folder.path), 1, "This is a folder"},
    };
    for (const Case& c : cases) {
        const ProgramRun refused = run(c.arguments);
        EXPECT_EQ(refused.status, c.status) << c.arguments << "\n" << refused.out;
        EXPECT_NE(refused.out.find(c.says), std::string::npos) << c.arguments << "\n"
                                                               << refused.out;
    }
    // Checked after all the cases, so a single refused command that wrote to an input would show
    // here.
    EXPECT_EQ(contents(flag), picture_bytes);
    EXPECT_EQ(contents(text_picture), "---\nX\n");
    EXPECT_FALSE(fs::exists(folder.path / "out.txt"));
    EXPECT_FALSE(fs::exists(folder.path / "out.png"));

    // A text picture whose format header names no puzzle format, written into a folder.
    const fs::path odd = folder.path / "odd.txt";
    // With a folder as output the file name has to be made from the picture and its format header,
    // which here would give odd.png. The header must be refused before such a file appears.
    std::ofstream(odd) << "format: png\n---\nX\n";
    const ProgramRun refused = run(quoted(odd) + " " + quoted(folder.path));
    EXPECT_EQ(refused.status, 1) << refused.out;
    EXPECT_NE(refused.out.find("is not a puzzle format"), std::string::npos) << refused.out;
    EXPECT_FALSE(fs::exists(folder.path / "odd.png"));
}

TEST(TavloPicture, EscapesControlCharactersInTheNamesItPrints) {
    if (!fs::exists(tool)) {
        GTEST_SKIP() << "tavlo-picture not built";
    }
    ToolFolder folder("tavlo_picture_escapes");
    const fs::path path = folder.path / "odd.txt";
    // The colour name holds an escape byte starting a terminal sequence, and the bytes C2 9B,
    // which are the UTF-8 form of the control character U+009B. The row also uses X, which no
    // color line declares; the tool accepts it, as the status 0 below shows.
    std::ofstream(path) << "color: r FF0000 re\x1b[2Jd\xc2\x9b\n---\nrX\n";
    const ProgramRun shown = run(quoted(path));
    EXPECT_EQ(shown.status, 0) << shown.out;
    EXPECT_NE(shown.out.find("r=re\\x1b[2Jd\\u009b #FF0000"), std::string::npos) << shown.out;
    // The raw byte may not occur anywhere in the output, not just in the colour's name.
    EXPECT_EQ(shown.out.find('\x1b'), std::string::npos);
}

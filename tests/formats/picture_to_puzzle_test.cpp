// Runs the picture-to-puzzle command on an image as an author would; skipped when it has not
// been built (it comes with the game).
#include "formats/picture_import.hpp"
#include "formats/puzzle_format.hpp"
#include "formats/solution_picture.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {

// The build passes the directory in as a macro. The path goes into a shell command, where run puts
// it in quotes.
const std::string tool = std::string(TAVLO_BINARY_DIR) + "/picture-to-puzzle";

struct ToolRun {
    std::string out;
    int status = 0;
};

// The arguments are read by the shell, so callers put paths in single quotes. Error output is
// merged into the normal output, which lets the tests compare messages and results in one string.
ToolRun run(const std::string& arguments) {
    ToolRun result;
    const std::string command = "'" + tool + "' " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[512];
    // Reads until the command closes its output. Closing the pipe earlier could end the command
    // while it is still writing and spoil its exit status.
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        result.out += buffer;
    }
    const int status = pclose(pipe);
    // A command ended by a signal has no exit code and is reported as -1, so a crash cannot pass
    // for one of the expected codes 0, 1 or 2.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// A 4 x 2 picture, each cell 2 x 2 pixels: a red bar over a blue dot, on white.
fs::path write_flag(const fs::path& folder) {
    RgbaImage image;
    image.width = 8;
    image.height = 4;
    const RgbaPixel white{255, 255, 255, 255};
    const RgbaPixel red{220, 0, 0, 255};
    const RgbaPixel blue{0, 0, 230, 255};
    // Every pair of equal rows and columns is one cell of the later 4 x 2 puzzle: three red cells
    // and a white one above, with the blue one third below.
    const char* rows[] = {"rrrrrr..", "rrrrrr..", "....bb..", "....bb.."};
    for (const char* row : rows) {
        for (const char* c = row; *c; ++c) {
            image.pixels.push_back(*c == 'r' ? red : *c == 'b' ? blue : white);
        }
    }
    // The picture is turned into a puzzle at its full 8 x 4 size because the PNG writer takes a
    // grid and makes one pixel per cell. The halving is left to the command under test. The file
    // is closed when this function returns, so the command finds it complete.
    PictureImportSettings same_size;
    same_size.width = 8;
    same_size.height = 4;
    same_size.colors = 2;
    const Puzzle drawn = puzzle_from_picture(image, same_size);
    const fs::path path = folder / "flag.png";
    std::ofstream out(path, std::ios::binary);
    write_solution_picture(out, drawn.grid, PictureFormat::PNG);
    return path;
}

} // namespace

TEST(PictureToPuzzle, ShowsTheImageAsAPuzzleAndWritesItOnlyWhenAskedTo) {
    if (!fs::exists(tool)) {
        GTEST_SKIP() << "picture-to-puzzle not built";
    }
    const fs::path folder = fs::temp_directory_path() / "tavlo_picture_to_puzzle_test";
    fs::create_directories(folder);
    const fs::path flag = write_flag(folder);

    // Without a second path the command only shows the puzzle. The first 10 characters are the two
    // rows of four cells with their line breaks, and the text after them is searched for the size.
    ToolRun preview = run("--size 4x2 --colors 2 '" + flag.string() + "'");
    EXPECT_EQ(preview.status, 0) << preview.out;
    EXPECT_EQ(preview.out.substr(0, 10), "rrr.\n..b.\n") << preview.out;
    EXPECT_NE(preview.out.find("4x2: "), std::string::npos) << preview.out;
    EXPECT_FALSE(fs::exists(folder / "flag.non"));

    const fs::path written = folder / "flag.non";
    ToolRun check =
        run("--check --size 4x2 --colors 2 '" + flag.string() + "' '" + written.string() + "'");
    EXPECT_EQ(check.status, 0) << check.out;
    std::ifstream in(written);
    Puzzle puzzle;
    read_puzzle(in, puzzle, PuzzleFormat::NON);
    EXPECT_EQ(puzzle.width(), 4);
    EXPECT_EQ(puzzle.height(), 2);
    ASSERT_EQ(puzzle.row_clues[1].size(), 1u);
    // Row 0 is the red bar and row 1 the blue dot. Had both become one colour, the sizes above
    // would still be right, so the colours are compared too.
    EXPECT_NE(puzzle.row_clues[0][0].color, puzzle.row_clues[1][0].color);
    EXPECT_EQ(puzzle.property("title"), "flag");

    // One colour: the red and the blue both become black.
    ToolRun single = run("--size 4x2 '" + flag.string() + "'");
    EXPECT_EQ(single.out.substr(0, 10), "XXX.\n..X.\n") << single.out;

    // Bad options are usage errors, before the picture is even read.
    for (const std::string& bad : {"--colors 9 '" + flag.string() + "'",
                                   "--size 4 '" + flag.string() + "'", std::string("--bogus x")}) {
        ToolRun refused = run(bad);
        // Status 2 stands for wrong usage, whereas the refused files in the next test give 1.
        // Scripts can tell the two apart.
        EXPECT_EQ(refused.status, 2) << bad;
    }
    fs::remove_all(folder);
}

// Every refusal names the file, the line where the text has one, and the problem in plain
// words.
TEST(PictureToPuzzle, RefusalsNameTheFileAndTheLine) {
    if (!fs::exists(tool)) {
        GTEST_SKIP() << "picture-to-puzzle not built";
    }
    const fs::path folder = fs::temp_directory_path() / "tavlo_picture_to_puzzle_refusals";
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
        {"missing.txt", "", "", "The file could not be opened."},
    };
    for (const Case& c : cases) {
        const fs::path path = folder / c.name;
        if (!c.text.empty()) {
            // The temporary stream closes at the end of this statement, so the text is on disk
            // before the command starts.
            std::ofstream(path) << c.text;
        }
        ToolRun refused = run("'" + path.string() + "'");
        EXPECT_EQ(refused.status, 1) << c.name;
        // The whole output is compared, so a refusal must be this one line, with no part of a
        // puzzle printed before it.
        EXPECT_EQ(refused.out, "picture-to-puzzle: " + path.string() + ": " + c.message + "\n");
    }

    // A writer's refusal names the file it was to write.
    const fs::path two = folder / "two.txt";
    // The picture itself is valid, one red and one blue cell, so the refusal can only come from
    // the output format. The message then names the .mk path and not the picture.
    std::ofstream(two) << red << "color: b 0000FF blue\n---\nrb\n";
    const fs::path mk = folder / "two.mk";
    ToolRun refused = run("'" + two.string() + "' '" + mk.string() + "'");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "picture-to-puzzle: " + mk.string() +
                               ": The .mk format cannot store colours: save the puzzle as .non "
                               "or .g to keep them.\n");
    EXPECT_FALSE(fs::exists(mk));
    fs::remove_all(folder);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The puzzles shipped in data/puzzles/: every one must read with our own readers, have
// exactly one solution, be the picture it was drawn from (tools/pictures/), carry its
// properties, and the starter collection must yield to line deduction alone.

#include "formats/puzzle_format.hpp"
#include "model/color.hpp"
#include "model/puzzle.hpp"
#include "solver/solver.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Both paths start from the source folder given by the build, not from the folder the tests are
// run in.
const fs::path puzzles_dir = fs::path(TAVLO_SOURCE_DIR) / "data" / "puzzles";
const fs::path pictures_dir = fs::path(TAVLO_SOURCE_DIR) / "tools" / "pictures";

// Far more steps than any shipped puzzle needs; a puzzle that gets here is not fit to ship.
constexpr int step_limit = 200000;

// Sorted because directory iteration has no fixed order, and the tests should run in the same
// order everywhere. A missing folder gives an empty list instead of an exception; the minimum
// count in CoverEveryFormatAndEnoughColourPuzzles then fails.
std::vector<fs::path> puzzle_files() {
    std::vector<fs::path> files;
    if (fs::is_directory(puzzles_dir)) {
        for (const auto& entry : fs::recursive_directory_iterator(puzzles_dir)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The name of the direct parent only: data/puzzles/starter/a.non gives "starter".
std::string collection_folder(const fs::path& file) {
    return file.parent_path().filename().string();
}

std::string lower(std::string text) {
    for (char& c : text) {
        // The cast is needed because tolower is undefined for negative values, which a plain char
        // can hold for bytes outside ASCII.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// A file that cannot be opened gives an empty string, not an error.
std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A picture as drawn: header "key: value" lines, "---", then one symbol per cell; '.' is
// the background, 'X' black, others declared by "color: SYMBOL RRGGBB NAME".
struct Picture {
    std::map<std::string, std::string> header;
    // Black is there from the start, so a picture in black alone needs no color line. A color line
    // for 'X' replaces it.
    std::map<char, Color> colors{{'X', colors::black}};
    std::vector<std::string> rows;
};

Picture read_picture(const fs::path& path) {
    Picture picture;
    std::istringstream in(slurp(path));
    std::string line;
    bool in_rows = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // After "---" a line is taken as cells even if it holds a colon. Blank lines are dropped,
        // so a trailing newline adds no row; other lines are kept whole, and stray spaces would
        // change the row's width.
        if (in_rows) {
            if (line.find_first_not_of(" \t") != std::string::npos) {
                picture.rows.push_back(line);
            }
        } else if (line == "---") {
            in_rows = true;
        } else if (auto colon = line.find(':'); colon != std::string::npos) {
            // Only the first colon separates, so "title: Red: Fox" gives the key "title" and the
            // text "Red: Fox".
            const std::string key = line.substr(0, colon);
            std::istringstream value(line.substr(colon + 1));
            if (key == "color") {
                std::string symbol;
                Color color;
                value >> symbol;
                read_hex(value, color);
                // at() throws when a color line names no symbol, so a malformed picture fails the
                // test instead of passing unnoticed.
                picture.colors[symbol.at(0)] = color;
            } else {
                std::string text;
                std::getline(value >> std::ws, text);
                picture.header[key] = text;
            }
        }
    }
    return picture;
}

// data/puzzles/colour/a.non leads to tools/pictures/colour/a.txt. The extension is dropped, so the
// same puzzle in two formats shares one picture.
fs::path picture_of(const fs::path& puzzle_file) {
    return pictures_dir / collection_folder(puzzle_file) / (puzzle_file.stem().string() + ".txt");
}

Puzzle read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    Puzzle puzzle;
    read_puzzle(in, puzzle, format_of(path.string()));
    return puzzle;
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique.
// The extension stays in, so starter/a.non becomes "starter_a_non" and does not clash with
// starter/a.g.
std::string test_name(const testing::TestParamInfo<fs::path>& info) {
    std::string name = collection_folder(info.param) + "_" + info.param.filename().string();
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
    return name;
}

class DefaultPuzzle : public testing::TestWithParam<fs::path> {};

// Reads the file, solves it from its clues alone, then compares the solved grid with the picture
// cell by cell. The solver works on the puzzle it is given, so puzzle.grid holds the solution
// afterwards.
TEST_P(DefaultPuzzle, HasOneSolutionThatIsItsPicture) {
    const fs::path& file = GetParam();
    Puzzle puzzle;
    ASSERT_NO_THROW(puzzle = read_file(file));
    ASSERT_GT(puzzle.width(), 0);
    ASSERT_GT(puzzle.height(), 0);

    // Cells that came with the file would otherwise help the solver, and the comparison below
    // could pass without a real solution.
    puzzle.clear_cells();
    Solver solver(puzzle);
    int steps = 0;
    // Ends when step() returns true or after step_limit calls. The finished() check below tells
    // the two apart, so a hard puzzle fails instead of hanging the run.
    while (!solver.step() && ++steps < step_limit) {
    }
    ASSERT_TRUE(solver.finished()) << "the solver did not finish within " << step_limit << " steps";
    ASSERT_EQ(solver.solution_count(), 1u);
    if (collection_folder(file) == "starter") {
        EXPECT_TRUE(solver.is_line_solvable())
            << "starter puzzles must need no guessing; this one took " << solver.guess_count()
            << " guesses";
    }

    const fs::path picture_path = picture_of(file);
    // A puzzle without a picture passes on its single solution; CarriesItsProperties insists on
    // the picture for the formats that hold no title.
    if (!fs::exists(picture_path)) {
        return;
    }
    const Picture picture = read_picture(picture_path);
    ASSERT_EQ(static_cast<int>(picture.rows.size()), puzzle.height()) << picture_path;
    for (int y = 0; y < puzzle.height(); ++y) {
        // The sizes are asserted before the cells are read, since a short row would be indexed
        // past its end.
        ASSERT_EQ(static_cast<int>(picture.rows[y].size()), puzzle.width()) << "row " << y;
        for (int x = 0; x < puzzle.width(); ++x) {
            const char symbol = picture.rows[y][x];
            const Cell& cell = puzzle.grid.at(x, y);
            ASSERT_EQ(cell.is_filled(), symbol != '.') << "cell (" << x << ", " << y << ")";
            if (cell.is_filled()) {
                // Stops at an undeclared symbol with a clear message, before at() would throw.
                // Colours are compared as hex text so that a failure shows both values readably.
                ASSERT_TRUE(picture.colors.count(symbol)) << "symbol " << symbol;
                EXPECT_EQ(to_hex(cell.color), to_hex(picture.colors.at(symbol)))
                    << "cell (" << x << ", " << y << ")";
            }
        }
    }
}

// What each format can carry: .non keeps every property, .g a title line followed by free
// author and copyright lines, .mk and .nin nothing, so their picture must hold the title.
TEST_P(DefaultPuzzle, CarriesItsProperties) {
    const fs::path& file = GetParam();
    const Puzzle puzzle = read_file(file);
    const PuzzleFormat format = format_of(file.string());

    if (format == PuzzleFormat::NON) {
        for (const char* key : {"title", "by", "collection", "id", "copyright"}) {
            const auto value = puzzle.property(key);
            EXPECT_TRUE(value && !value->empty()) << "missing property " << key;
        }
        // Case is ignored on the property's side only: "Starter" matches the folder "starter",
        // while a folder with capitals would never match.
        EXPECT_EQ(lower(puzzle.property("collection").value_or("")), collection_folder(file))
            << "the collection property names the folder it is shipped in";
    } else if (format == PuzzleFormat::G) {
        EXPECT_FALSE(puzzle.property("title").value_or("").empty());
        std::istringstream header(slurp(file));
        std::string title, by, copyright;
        std::getline(header, title);
        std::getline(header, by);
        std::getline(header, copyright);
        EXPECT_EQ(by.rfind("by ", 0), 0u) << "second line: " << by;
        EXPECT_FALSE(copyright.empty() || copyright[0] == '#') << "third line: " << copyright;
    } else {
        ASSERT_TRUE(fs::exists(picture_of(file)))
            << "a ." << lower(file.extension().string().substr(1))
            << " file holds no title; its picture must be kept";
        // A header without a title yields an empty string through operator[], so a missing title
        // fails just like a blank one.
        EXPECT_FALSE(read_picture(picture_of(file)).header["title"].empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, DefaultPuzzle, testing::ValuesIn(puzzle_files()), test_name);

TEST(DefaultPuzzles, CoverEveryFormatAndEnoughColourPuzzles) {
    const auto files = puzzle_files();
    EXPECT_GE(files.size(), 40u);
    std::set<PuzzleFormat> formats;
    int multicolour = 0;
    for (const auto& file : files) {
        formats.insert(format_of(file.string()));
        const Puzzle puzzle = read_file(file);
        std::set<std::string> clue_colours;
        // Row clues are enough, since a coloured cell always belongs to a run in its row. Clues of
        // length 0 stand for no cells, so their colour is not counted.
        for (const auto& clues : puzzle.row_clues) {
            for (const auto& clue : clues) {
                if (clue.length > 0) {
                    clue_colours.insert(to_hex(clue.color));
                }
            }
        }
        if (collection_folder(file) == "colour") {
            SCOPED_TRACE(file.string());
            EXPECT_EQ(format_of(file.string()), PuzzleFormat::NON);
            EXPECT_GE(clue_colours.size(), 3u);
            EXPECT_LE(clue_colours.size(), 6u);
        }
        // Two colours are enough to count here, in any folder; the range of 3 to 6 above applies
        // to the colour collection alone.
        multicolour += clue_colours.size() > 1 ? 1 : 0;
    }
    EXPECT_EQ(formats.size(), 4u) << "every format is shipped at least once";
    EXPECT_GE(multicolour, 10);
}

// The reverse of the lookup in picture_of: it starts from the pictures and finds those with no
// puzzle. Names are compared as folder and stem, such as "colour/a", so a puzzle in any format
// will do. A missing pictures folder makes the iterator throw, which fails the test.
TEST(DefaultPuzzles, EveryPictureHasItsPuzzle) {
    std::set<std::string> shipped;
    for (const auto& file : puzzle_files()) {
        shipped.insert(collection_folder(file) + "/" + file.stem().string());
    }
    for (const auto& entry : fs::recursive_directory_iterator(pictures_dir)) {
        if (entry.path().extension() == ".txt") {
            const std::string name =
                collection_folder(entry.path()) + "/" + entry.path().stem().string();
            EXPECT_TRUE(shipped.count(name)) << entry.path() << " was never converted";
        }
    }
}

} // namespace

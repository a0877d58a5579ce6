// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures in and out: a picture quantised into a puzzle, and a solved grid written as PBM
// or PNG.
#include "formats/format_errors.hpp"
#include "formats/picture_import.hpp"
#include "formats/solution_picture.hpp"
#include "model/clues.hpp"

#include <gtest/gtest.h>
#include <png.h>
#include <sstream>
#include <stdexcept>

namespace {

// Draws small pictures as rows of symbols, imports them with puzzle_from_picture and checks the
// cells, palette and clues that come out; grids then go the other way through
// write_solution_picture. The import is steered by a target width, height and colour count, and
// the results are turned back into rows of letters to compare with the drawing. The PNG test
// closes the circle: libpng decodes what the writer produced, and importing the decoded picture
// must give the same clues.
const RgbaPixel white{255, 255, 255, 255};
const RgbaPixel black{0, 0, 0, 255};
const RgbaPixel red{230, 20, 20, 255};
const RgbaPixel blue{20, 30, 220, 255};
const RgbaPixel clear{0, 0, 0, 0};

// A picture from rows of symbols: '.' white, 'X' black, 'r' red, 'b' blue, ' ' transparent,
// 'g' light grey, 'y' yellow.
RgbaImage picture(const std::vector<std::string>& rows) {
    RgbaImage image;
    image.height = static_cast<int>(rows.size());
    // The first row sets the width, so there must be at least one row and all rows must be equally
    // long; otherwise the pixel count would not be width times height.
    image.width = static_cast<int>(rows[0].size());
    for (const std::string& row : rows) {
        for (char symbol : row) {
            switch (symbol) {
            case 'X':
                image.pixels.push_back(black);
                break;
            case 'r':
                image.pixels.push_back(red);
                break;
            case 'b':
                image.pixels.push_back(blue);
                break;
            case ' ':
                image.pixels.push_back(clear);
                break;
            case 'g':
                image.pixels.push_back({200, 200, 200, 255});
                break;
            case 'y':
                image.pixels.push_back({240, 230, 0, 255});
                break;
            // Any symbol not listed above, not just '.', becomes white.
            default:
                image.pixels.push_back(white);
            }
        }
    }
    return image;
}

// The grid as rows of symbols: '.' not filled, else the first letter of the cell's palette
// entry name.
std::vector<std::string> rows_of(const Puzzle& puzzle) {
    std::vector<std::string> rows;
    for (int y = 0; y < puzzle.height(); ++y) {
        std::string row;
        for (int x = 0; x < puzzle.width(); ++x) {
            const Cell& cell = puzzle.grid.at(x, y);
            // A filled cell's colour must be in the palette, because the result of find_color is
            // used without a check. Black and blue both show as 'b', so tests that must tell them
            // apart compare colours instead.
            row += cell.is_filled() ? puzzle.palette.find_color(cell.color)->name[0] : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

// Whether the clues describe the cells: every row and column matches its clues.
bool clues_match_cells(const Puzzle& puzzle) {
    for (int y = 0; y < puzzle.height(); ++y) {
        if (!line_matches_clues(puzzle.grid, LineOrientation::ROW, y, puzzle.row_clues[y])) {
            return false;
        }
    }
    for (int x = 0; x < puzzle.width(); ++x) {
        if (!line_matches_clues(puzzle.grid, LineOrientation::COLUMN, x, puzzle.column_clues[x])) {
            return false;
        }
    }
    return true;
}

PictureImportSettings settings(int width, int height, int colors) {
    PictureImportSettings result;
    result.width = width;
    result.height = height;
    result.colors = colors;
    return result;
}

RgbaImage decode_png(const std::string& bytes) {
    // libpng's simplified reader expects a zeroed structure with its version set before the first
    // call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    EXPECT_TRUE(png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()));
    // Reading the header fills in the format along with the size, so the wanted format is set
    // after it; libpng then converts whatever the file stores to four bytes per pixel.
    image.format = PNG_FORMAT_RGBA;
    RgbaImage result;
    result.width = static_cast<int>(image.width);
    result.height = static_cast<int>(image.height);
    result.pixels.resize(static_cast<std::size_t>(result.width) * result.height);
    // A row stride of 0 means rows without padding. The bytes land straight in the vector, which
    // relies on RgbaPixel being four single bytes in the order red, green, blue, alpha.
    EXPECT_TRUE(png_image_finish_read(&image, nullptr, result.pixels.data(), 0, nullptr));
    return result;
}

} // namespace

TEST(PictureImport, KeepsAPictureOfTheTargetSizeCellForCell) {
    // With one colour, both the transparent cell and the light grey one become background, so "X
    // gX" reads "b..b".
    const Puzzle puzzle = puzzle_from_picture(picture({"X..X", ".XX.", "X gX"}), settings(4, 3, 1));
    EXPECT_EQ(rows_of(puzzle), (std::vector<std::string>{"b..b", ".bb.", "b..b"}));
    EXPECT_EQ(puzzle.palette, default_palette());
    EXPECT_TRUE(clues_match_cells(puzzle));
}

TEST(PictureImport, ScalesDownByAveragingAndUpByRepeating) {
    // Each 2 x 2 block has one colour, so averaging to a 2 x 2 grid leaves pure black and white
    // cells.
    const RgbaImage blocks = picture({"XX..", "XX..", "..XX", "..XX"});
    EXPECT_EQ(rows_of(puzzle_from_picture(blocks, settings(2, 2, 1))),
              (std::vector<std::string>{"b.", ".b"}));
    // Width and height scale separately: each column is doubled while the two rows stay as they
    // are.
    EXPECT_EQ(rows_of(puzzle_from_picture(picture({"X.", ".X"}), settings(4, 2, 1))),
              (std::vector<std::string>{"bb..", "..bb"}));
    // A cell half black, half transparent is more transparent than not: background.
    EXPECT_EQ(rows_of(puzzle_from_picture(picture({"X ", "  "}), settings(1, 1, 1))),
              (std::vector<std::string>{"."}));
}

TEST(PictureImport, ChoosesAsManyColoursAsAskedAndMapsEachCellToTheNearest) {
    const RgbaImage flag = picture({"rrby", "rrby", "XXgg"});
    const Puzzle four = puzzle_from_picture(flag, settings(4, 3, 4));
    // The palette counts the background too: four colours asked for make five entries.
    EXPECT_EQ(four.palette.size(), 5u);
    EXPECT_TRUE(four.palette.contains("black"));
    EXPECT_TRUE(four.palette.contains("blue"));
    EXPECT_TRUE(clues_match_cells(four));

    // With two colours the five picture colours share two puzzle colours: the light grey
    // joins the background, red and blue the black.
    const Puzzle two = puzzle_from_picture(flag, settings(4, 3, 2));
    EXPECT_EQ(two.palette.size(), 3u);
    EXPECT_TRUE(clues_match_cells(two));
    EXPECT_FALSE(two.grid.at(2, 2).is_filled());
    // In the flag (0, 0) is red, (2, 0) blue, (0, 2) black and (3, 0) yellow, so yellow alone
    // keeps the second puzzle colour.
    EXPECT_EQ(two.grid.at(0, 0).color, two.grid.at(2, 0).color);
    EXPECT_EQ(two.grid.at(0, 0).color, two.grid.at(0, 2).color);
    EXPECT_NE(two.grid.at(0, 0).color, two.grid.at(3, 0).color);

    // A picture of one colour asked for eight gets one.
    const Puzzle plain = puzzle_from_picture(picture({"r.", ".r"}), settings(2, 2, 8));
    EXPECT_EQ(plain.palette.size(), 2u);
    EXPECT_NE(plain.palette.find_color(plain.grid.at(0, 0).color), nullptr);
}

TEST(PictureImport, RefusesEmptyPicturesAndSettingsOutOfRange) {
    const RgbaImage dot = picture({"X"});
    // Each case has a single bad value, so the exception can only come from that one. Nine colours
    // is one more than the eight accepted in the test above.
    const std::pair<RgbaImage, PictureImportSettings> cases[] = {
        {RgbaImage{}, settings(1, 1, 1)}, {dot, settings(0, 1, 1)}, {dot, settings(1, 1025, 1)},
        {dot, settings(1, 1, 0)},         {dot, settings(1, 1, 9)},
    };
    for (const auto& [image, wanted] : cases) {
        EXPECT_THROW(puzzle_from_picture(image, wanted), std::invalid_argument);
    }
}

TEST(PictureImport, DefaultSizeKeepsSmallPicturesAndShrinksLargeOnes) {
    // No pixels are filled in: the default size follows from width and height alone. 200 x 100
    // shrinks by four to 50 x 25, keeping its proportions.
    RgbaImage wide;
    wide.width = 200;
    wide.height = 100;
    EXPECT_EQ(default_import_settings(wide).width, 50);
    EXPECT_EQ(default_import_settings(wide).height, 25);
    EXPECT_EQ(default_import_settings(picture({"X.", ".X", ".."})).height, 3);
}

TEST(SolutionPicture, WritesPlainPbmAndRefusesColours) {
    const Puzzle puzzle = puzzle_from_picture(picture({"X.X", ".X."}), settings(3, 2, 1));
    std::ostringstream pbm;
    write_solution_picture(pbm, puzzle.grid, PictureFormat::PBM);
    // In PBM a 1 is black, so filled cells are written as 1 under a header of type, width and
    // height.
    EXPECT_EQ(pbm.str(), "P1\n3 2\n101\n010\n");

    const Puzzle colours = puzzle_from_picture(picture({"rb"}), settings(2, 1, 2));
    std::ostringstream refused;
    EXPECT_THROW(write_solution_picture(refused, colours.grid, PictureFormat::PBM),
                 UnsupportedFeature);
    // PNG can hold colours, so here the refusal is due to the grid having no cells.
    EXPECT_THROW(write_solution_picture(refused, PuzzleGrid{}, PictureFormat::PNG),
                 std::invalid_argument);

    // The extension is matched without regard to case, and an unknown one gives no value instead
    // of an exception.
    EXPECT_EQ(picture_format_of("a/b.PNG"), PictureFormat::PNG);
    EXPECT_EQ(picture_format_of("x.pbm"), PictureFormat::PBM);
    EXPECT_EQ(picture_format_of("x.non"), std::nullopt);
}

TEST(SolutionPicture, PngShowsEveryCellAndImportsBackToTheSamePuzzle) {
    const Puzzle puzzle = puzzle_from_picture(picture({"rrb.", "X.bb"}), settings(4, 2, 3));
    std::ostringstream png;
    write_solution_picture(png, puzzle.grid, PictureFormat::PNG);
    const RgbaImage decoded = decode_png(png.str());
    // The size is asserted because the pixel lookups below need it to be right.
    ASSERT_EQ(decoded.width, 4);
    ASSERT_EQ(decoded.height, 2);
    // The expected colour comes from the grid, not from the drawn red, since the import chooses
    // the palette.
    const Color corner = puzzle.grid.at(0, 0).color;
    EXPECT_EQ(decoded.at(0, 0),
              (RgbaPixel{static_cast<uint8_t>(corner.r), static_cast<uint8_t>(corner.g),
                         static_cast<uint8_t>(corner.b), 255}));
    EXPECT_EQ(decoded.at(3, 0), white);

    const Puzzle back = puzzle_from_picture(decoded, settings(4, 2, 3));
    EXPECT_EQ(back.row_clues, puzzle.row_clues);
    EXPECT_EQ(back.column_clues, puzzle.column_clues);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/color_palette.hpp"
#include "model/puzzle.hpp"
#include "play/puzzle_controller.hpp"
#include "solver/solver.hpp"
#include "support/recording_renderer.hpp"
#include "ui/grid_thumbnail.hpp"
#include "ui/puzzle_preview.hpp"

#include <gtest/gtest.h>

namespace {

// Draws previews into a recording renderer and compares the recorded calls, and the images made
// for them, with values worked out by hand. A preview holds a pointer to its puzzle and keeps the
// picture it made, so the tests change the puzzle between draws and count the created images to
// see when a new one was needed. The last two tests check the helpers without a preview: one for
// where a picture goes in a box, one for how cells are averaged when it shrinks.
const Color red{255, 0, 0};
const Color blue{0, 0, 255};
const Color white{255, 255, 255};

Puzzle blank_puzzle(int columns, int rows) {
    Puzzle puzzle;
    puzzle.grid = PuzzleGrid(columns, rows);
    return puzzle;
}

// The preview keeps the address of the puzzle, so the puzzle must outlive it; the non-const
// reference stops a caller from passing a temporary.
PuzzlePreview preview_of(Puzzle& puzzle, Rect area) {
    PuzzlePreview preview;
    preview.puzzle = &puzzle;
    preview.set_position(area.x, area.y);
    preview.set_size(area.width, area.height);
    return preview;
}

} // namespace

TEST(PuzzlePreview, DrawsThePictureCentredOnWhiteAtOnePixelPerCell) {
    Puzzle puzzle = blank_puzzle(10, 5);
    puzzle.set_filled(0, 0, red);
    puzzle.set_filled(9, 4, blue);
    puzzle.set_blank(5, 2); // blank and unknown cells leave the white showing
    PuzzlePreview preview = preview_of(puzzle, {20, 30, 100, 100});

    RecordingRenderer renderer;
    const Rect clip{0, 0, 60, 60};
    preview.draw(renderer, clip);

    ASSERT_EQ(renderer.calls.front().kind, DrawCall::SET_CLIP);
    EXPECT_EQ(renderer.calls.front().rect, clip); // the clip itself, not cut to the panel
    const auto fills = renderer.of_kind(DrawCall::FILL_RECT);
    // Stops the test here on a wrong count, since the next lines index into the vector.
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rect, (Rect{20, 30, 100, 100}));
    EXPECT_EQ(fills[0].color, white);
    ASSERT_EQ(renderer.created_images.size(), 1u);
    const PixelImage& picture = renderer.created_images[0];
    ASSERT_EQ(picture.width, 10);
    ASSERT_EQ(picture.height, 5);
    EXPECT_EQ(picture.at(0, 0), red);
    EXPECT_EQ(picture.at(9, 4), blue);
    EXPECT_EQ(picture.at(5, 2), white);
    // 10-pixel cells in a 100 x 50 block, 25 pixels down.
    const auto copies = renderer.of_kind(DrawCall::COPY);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].destination, (Rect{20, 55, 100, 50}));
    // The clip must be lifted as the last call, or it would also cut whatever is drawn after the
    // preview.
    EXPECT_EQ(renderer.calls.back().kind, DrawCall::CLEAR_CLIP);
}

TEST(PuzzlePreview, MakesThePictureAgainOnlyWhenTheCellsChange) {
    Puzzle puzzle = blank_puzzle(1000, 1000);
    PuzzlePreview preview = preview_of(puzzle, {0, 0, 200, 100});
    RecordingRenderer renderer;
    preview.draw(renderer);
    preview.draw(renderer);
    // The second draw reuses the first picture, although it copies it to the renderer again.
    EXPECT_EQ(renderer.created_images.size(), 1u);
    // Larger than the panel: shrunk to 100 x 100 pixels, centred, and still shown.
    EXPECT_EQ(renderer.of_kind(DrawCall::COPY).back().destination, (Rect{50, 0, 100, 100}));

    // At 100 x 100 pixels each pixel covers 10 x 10 cells, so cell 999 falls in pixel 999 / 10 =
    // 99. One red cell among 100 only lowers green and blue to about 252, hence the test for "not
    // white" instead of for red.
    puzzle.set_filled(999, 999, red);
    preview.draw(renderer);
    ASSERT_EQ(renderer.created_images.size(), 2u);
    EXPECT_NE(renderer.created_images[1].at(99, 99), white);
    // This picture is as white as the first one, yet a third image is expected: what counts is
    // that a cell changed, not how the result looks.
    puzzle.set_blank(999, 999);
    preview.draw(renderer);
    EXPECT_EQ(renderer.created_images.size(), 3u);
    // One fill for each of the four draws; cells painted as rectangles of their own would raise
    // the count.
    EXPECT_EQ(renderer.of_kind(DrawCall::FILL_RECT).size(), 4u); // only the backgrounds
}

// The controller's strokes and history and the solver write the cells in ways of their own;
// each change must show in the next picture.
TEST(PuzzlePreview, ShowsChangesFromStrokesUndoRedoAndTheSolver) {
    Puzzle puzzle = blank_puzzle(2, 1);
    // The clues allow one solution: the second column is empty, so the row's single black cell
    // must be the first one.
    puzzle.row_clues = {{Clue{1, colors::black}}};
    puzzle.column_clues = {{Clue{1, colors::black}}, {}};
    PuzzleController controller(&puzzle);
    controller.advance(16);
    PuzzlePreview preview = preview_of(puzzle, {0, 0, 2, 1});
    RecordingRenderer renderer;
    // Makes a change, runs one controller frame, draws, and reads the first cell from the newest
    // image. If the preview missed the change, back() would still be the previous picture and the
    // old colour would come out.
    const auto first_pixel_after = [&](auto&& change) {
        change();
        controller.advance(16);
        preview.draw(renderer);
        return renderer.created_images.back().at(0, 0);
    };

    EXPECT_EQ(first_pixel_after([] {}), white);
    // The stroke's colour is not fixed here, only that it differs from white; it is kept so that
    // the redo can be compared with it.
    const Color ink = first_pixel_after([&] {
        controller.move_cursor(0, 0, 1);
        controller.begin_key_stroke(true);
        controller.end_key_stroke(true);
    });
    EXPECT_NE(ink, white);
    EXPECT_EQ(first_pixel_after([&] { controller.undo(); }), white);
    EXPECT_EQ(first_pixel_after([&] { controller.redo(); }), ink);
    // Empties the cell again before the solver starts, so the black expected below can only come
    // from the solver.
    EXPECT_EQ(first_pixel_after([&] { controller.undo(); }), white);

    Solver solver(puzzle);
    EXPECT_EQ(first_pixel_after([&] {
                  while (!solver.step()) {
                  }
              }),
              colors::black);
    // One image for each of the six calls of the lambda; the solver's steps all run before a
    // single draw and so cost one image together.
    EXPECT_EQ(renderer.created_images.size(), 6u);
}

TEST(PuzzlePreview, DrawsNothingWithoutPuzzle) {
    PuzzlePreview preview;
    preview.set_size(50, 50);
    RecordingRenderer renderer;
    preview.draw(renderer);
    // Without a puzzle there is not even a background or a clip call.
    EXPECT_TRUE(renderer.calls.empty());
}

TEST(ThumbnailArea, WholeCellsCentredOrShrunkToFit) {
    struct Case {
        int columns;
        int rows;
        Rect box;
        Rect expected;
    };
    const Case cases[] = {
        {10, 5, {0, 0, 100, 100}, {0, 25, 100, 50}},
        {20, 10, {4, 4, 40, 40}, {4, 14, 40, 20}}, // 2-pixel cells
        {3, 3, {0, 0, 10, 10}, {1, 1, 9, 9}},      // 3-pixel cells
        {1000, 1000, {0, 0, 64, 64}, {0, 0, 64, 64}},
        {200, 2, {0, 0, 100, 100}, {0, 49, 100, 1}},
        {1, 500, {0, 0, 64, 64}, {31, 0, 1, 64}},
        {0, 5, {0, 0, 64, 64}, {0, 0, 0, 0}},
    };
    // Grids too large for the box shrink in proportion, but no side drops below one pixel: 200 x 2
    // in 100 x 100 is halved to 100 x 1, and 1 x 500 in 64 x 64 stays 1 wide. A grid without
    // columns gives an empty rectangle.
    for (const Case& c : cases) {
        EXPECT_EQ(thumbnail_area(c.columns, c.rows, c.box), c.expected)
            << c.columns << " x " << c.rows;
    }
}

TEST(GridPicture, ShrinkingAveragesTheCoveredCells) {
    PuzzleGrid grid(4, 2);
    grid.set(0, 0, Cell{CellState::FILLED, Color{0, 0, 0}});
    grid.set(1, 0, Cell{CellState::FILLED, Color{0, 0, 0}});
    grid.set(0, 1, Cell{CellState::FILLED, Color{0, 0, 0}});
    grid.set(2, 0, Cell{CellState::FILLED, red});
    grid.set(3, 1, Cell{CellState::BLANK, red}); // not filled: counts as background
    // Halving both sides makes each pixel the average of a 2 x 2 block of cells.
    const PixelImage picture = grid_picture(grid, 2, 1, white);
    ASSERT_EQ(picture.pixels.size(), 2u);
    // (0 + 0 + 0 + 255) / 4 = 63.75, with the fraction dropped.
    EXPECT_EQ(picture.at(0, 0), (Color{63, 63, 63}));    // three black cells and one white
    // Red is 255 in all four cells; green and blue are 3 * 255 / 4 = 191.25, cut to 191.
    EXPECT_EQ(picture.at(1, 0), (Color{255, 191, 191})); // one red cell and three white
}

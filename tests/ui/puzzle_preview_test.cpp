#include "model/color_palette.hpp"
#include "model/puzzle.hpp"
#include "support/recording_renderer.hpp"
#include "ui/puzzle_preview.hpp"

#include <gtest/gtest.h>

namespace {

const Color red{255, 0, 0};
const Color white{255, 255, 255};

Puzzle blank_puzzle(int columns, int rows) {
    Puzzle puzzle;
    puzzle.grid = PuzzleGrid(columns, rows);
    return puzzle;
}

PuzzlePreview preview_of(Puzzle& puzzle, Rect area) {
    PuzzlePreview preview;
    preview.puzzle = &puzzle;
    preview.set_position(area.x, area.y);
    preview.set_size(area.width, area.height);
    return preview;
}

} // namespace

TEST(PuzzlePreview, DrawsFilledCellsCentredOnWhite) {
    Puzzle puzzle = blank_puzzle(10, 5);
    puzzle.set_filled(0, 0, red);
    puzzle.set_filled(9, 4, Color{0, 0, 255});
    puzzle.set_blank(5, 2); // blank and unknown cells leave the white showing
    PuzzlePreview preview = preview_of(puzzle, {20, 30, 100, 100});

    RecordingRenderer renderer;
    const Rect clip{0, 0, 60, 60};
    preview.draw(renderer, clip);

    ASSERT_EQ(renderer.calls.front().kind, DrawCall::SET_CLIP);
    EXPECT_EQ(renderer.calls.front().rect, clip); // the clip itself, not cut to the panel
    const auto fills = renderer.of_kind(DrawCall::FILL_RECT);
    ASSERT_EQ(fills.size(), 3u);
    EXPECT_EQ(fills[0].rect, (Rect{20, 30, 100, 100}));
    EXPECT_EQ(fills[0].color, white);
    // 10-pixel cells in a 100 x 50 block, 25 pixels down.
    EXPECT_EQ(fills[1].rect, (Rect{20, 55, 10, 10}));
    EXPECT_EQ(fills[1].color, red);
    EXPECT_EQ(fills[2].rect, (Rect{110, 95, 10, 10}));
    EXPECT_EQ(fills[2].color, (Color{0, 0, 255}));
    EXPECT_EQ(renderer.calls.back().kind, DrawCall::CLEAR_CLIP);
}

TEST(PuzzlePreview, OnlyBackgroundWhenCellsAreTooSmallOrNoneFilled) {
    Puzzle wide = blank_puzzle(200, 2);
    wide.set_filled(0, 0, red);
    Puzzle empty = blank_puzzle(4, 4);
    for (Puzzle* puzzle : {&wide, &empty}) {
        PuzzlePreview preview = preview_of(*puzzle, {0, 0, 100, 100});
        RecordingRenderer renderer;
        preview.draw(renderer);
        const auto fills = renderer.of_kind(DrawCall::FILL_RECT);
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills[0].color, white);
    }
}

TEST(PuzzlePreview, DrawsNothingWithoutPuzzle) {
    PuzzlePreview preview;
    preview.set_size(50, 50);
    RecordingRenderer renderer;
    preview.draw(renderer);
    EXPECT_TRUE(renderer.calls.empty());
}

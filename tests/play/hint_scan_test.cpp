// SPDX-License-Identifier: GPL-3.0-or-later
// The hint on a puzzle too large to search within a frame: the search in the background, its
// progress, and what stops it.
#include "model/color_palette.hpp"
#include "model/puzzle.hpp"
#include "play/hint_scan.hpp"
#include "play/puzzle_controller.hpp"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

// Runs of nine with one-cell gaps: every line has something to deduce from the start, the
// rows more than the columns.
Puzzle striped_puzzle(int width, int height) {
    // The stripes depend on x alone, so at width 150 each row holds fifteen runs of nine, while
    // columns 9, 19 and so on stay empty and the other columns are filled from top to bottom.
    Puzzle puzzle(default_palette());
    puzzle.resize(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (x % 10 != 9) {
                puzzle.set_filled(x, y, colors::black);
            }
        }
    }
    // The clues are taken from the filled cells, so this has to come before the cells are cleared.
    // The other way round there would be nothing to deduce.
    puzzle.update_lines(true);
    puzzle.clear_cells();
    return puzzle;
}

class LargeHintTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(HintScan::fits_in_a_frame(puzzle));
        // Held, so that a search is still running when a test looks.
        controller.set_hint_search_gate(gate);
        for (int i = 0; i < 10 && controller.needs_every_frame(); ++i) {
            controller.advance(200);
        }
        ASSERT_FALSE(controller.needs_every_frame());
    }
    // Frames until the search ends, for at most a generous while.
    void frames_until_searched() {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (controller.hint_search_progress() && std::chrono::steady_clock::now() < give_up) {
            controller.advance(16);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::shared_ptr<JobGate> gate = std::make_shared<JobGate>();
    Puzzle puzzle = striped_puzzle(150, 140);
    PuzzleController controller{&puzzle};
};

TEST_F(LargeHintTest, TheSearchOverFramesMarksTheLineASearchAtOnceFinds) {
    HintScan at_once(puzzle);
    at_once.finish();
    ASSERT_TRUE(at_once.chosen());

    controller.toggle_hints();
    ASSERT_TRUE(controller.hint_search_progress());
    controller.advance(16);
    EXPECT_TRUE(controller.hinted_rows().empty()) << "nothing is marked before the search ends";
    EXPECT_TRUE(controller.needs_every_frame());

    gate->open();
    frames_until_searched();
    EXPECT_FALSE(controller.hint_search_progress());
    const std::set<int>& marked = at_once.chosen()->orientation == LineOrientation::ROW
                                      ? controller.hinted_rows()
                                      : controller.hinted_columns();
    EXPECT_EQ(marked, (std::set<int>{at_once.chosen()->index}));
    EXPECT_FALSE(controller.needs_every_frame());
    // With its cells, as on a small puzzle.
    EXPECT_FALSE(controller.hint_cells().empty());
}

TEST_F(LargeHintTest, APressWhileSearchingOrAChangeOfCellsStopsTheSearch) {
    controller.toggle_hints();
    // While the search runs, the second press cancels it; it shows cells only once a line has been
    // marked.
    controller.toggle_hints();
    EXPECT_FALSE(controller.hint_search_progress());
    controller.advance(16);
    EXPECT_TRUE(controller.hinted_rows().empty());
    EXPECT_TRUE(controller.hinted_columns().empty());

    controller.toggle_hints();
    ASSERT_TRUE(controller.hint_search_progress());
    // The cells stay as they are: the notice of a change is enough for the next frame to drop the
    // search.
    controller.mark_changed();
    controller.advance(16);
    EXPECT_FALSE(controller.hint_search_progress()) << "a hint for the old cells would mislead";
    EXPECT_TRUE(controller.hinted_rows().empty());
    EXPECT_TRUE(controller.hinted_columns().empty());
}

// Undo changes the cells without recording a change: the search for the cells before it
// must not mark its line afterwards.
TEST_F(LargeHintTest, UndoWhileSearchingStopsTheSearch) {
    puzzle.set_filled(0, 0, colors::black);
    controller.mark_changed();
    controller.advance(16);
    controller.toggle_hints();
    ASSERT_TRUE(controller.hint_search_progress());
    controller.undo();
    gate->open();
    controller.advance(16);
    EXPECT_FALSE(controller.hint_search_progress());
    frames_until_searched();
    EXPECT_TRUE(controller.hinted_rows().empty());
    EXPECT_TRUE(controller.hinted_columns().empty());
}

TEST(HintScan, EveryStepLooksAtALineAndTheShareDoneOnlyGrows) {
    Puzzle puzzle = striped_puzzle(60, 50);
    HintScan at_once(puzzle);
    at_once.finish();

    HintScan scan(puzzle);
    double share = scan.share_done();
    EXPECT_EQ(share, 0.0);
    int steps = 0;
    while (!scan.finished() && steps < 1000) {
        scan.look_at_next_line();
        EXPECT_GT(scan.share_done(), share);
        share = scan.share_done();
        ++steps;
    }
    EXPECT_EQ(steps, 60 + 50);
    EXPECT_EQ(scan.share_done(), 1.0);
    ASSERT_TRUE(scan.chosen());
    EXPECT_EQ(scan.chosen()->orientation, at_once.chosen()->orientation);
    EXPECT_EQ(scan.chosen()->index, at_once.chosen()->index);
    EXPECT_EQ(scan.take_cells(), at_once.take_cells());
}

} // namespace

// Hints on a puzzle too large to search within a frame: the search a part at a time, its
// progress, and what stops it.
#include "puzzle_panel_fixture.hpp"
#include "ui/hint_search.hpp"

#include <chrono>

namespace {

// Runs of nine with one-cell gaps: every line has something to deduce from the start.
std::vector<std::string> striped_picture(int side) {
    std::vector<std::string> rows(side, std::string(side, '#'));
    for (std::string& row : rows) {
        for (int x = 9; x < side; x += 10) {
            row[x] = '.';
        }
    }
    return rows;
}

class LargeHintsTest : public PuzzlePanelTest {
protected:
    void SetUp() override {
        make_play_panel(striped_picture(150));
        ASSERT_FALSE(HintSearch::fits_in_a_frame(puzzle));
        for (int i = 0; i < 200 && panel->next_tick_ms() == tick_every_frame; ++i) {
            idle(100);
        }
        ASSERT_EQ(panel->next_tick_ms(), no_tick_due);
        // A line a frame, so that the search spans many frames.
        panel->set_hint_search_budget(std::chrono::steady_clock::duration::zero());
    }

    void frames_until_searched() {
        for (int i = 0; i < 2000 && panel->hint_search_progress(); ++i) {
            idle();
        }
    }
};

TEST_F(LargeHintsTest, TheSearchOverFramesFindsWhatASearchAtOnceFinds) {
    const HintSearch::Hints expected = HintSearch::find(puzzle);
    ASSERT_FALSE(expected.rows.empty() && expected.columns.empty());

    panel->toggle_hints();
    ASSERT_TRUE(panel->hint_search_progress());
    EXPECT_GE(*panel->hint_search_progress(), 0.0);
    EXPECT_LE(*panel->hint_search_progress(), 1.0);
    EXPECT_TRUE(panel->hinted_rows().empty()) << "nothing is shown before the search ends";
    EXPECT_EQ(panel->next_tick_ms(), tick_every_frame);

    frames_until_searched();
    EXPECT_FALSE(panel->hint_search_progress());
    EXPECT_EQ(panel->hinted_rows(), expected.rows);
    EXPECT_EQ(panel->hinted_columns(), expected.columns);
    EXPECT_EQ(panel->next_tick_ms(), no_tick_due);
}

TEST_F(LargeHintsTest, ToggleAgainOrAChangeOfCellsStopsTheSearch) {
    panel->toggle_hints();
    panel->toggle_hints();
    EXPECT_FALSE(panel->hint_search_progress());
    idle();
    EXPECT_TRUE(panel->hinted_rows().empty());

    panel->toggle_hints();
    ASSERT_TRUE(panel->hint_search_progress());
    input.next_frame();
    input.move_mouse(cell_centre(0, 0).x, cell_centre(0, 0).y);
    input.press_mouse(MOUSE_LEFT);
    input.release_mouse_button(MOUSE_LEFT);
    frame();
    idle();
    idle();
    EXPECT_FALSE(panel->hint_search_progress()) << "hints for the old cells would mislead";
    EXPECT_TRUE(panel->hinted_rows().empty());
    EXPECT_TRUE(panel->hinted_columns().empty());
}

TEST(HintSearch, EveryStepLooksAtALineAndTheShareDoneOnlyGrows) {
    Puzzle puzzle(default_palette());
    puzzle.resize(200, 150);
    // Nothing to deduce with the simple rules on a line of many short runs, so the complete
    // pass runs too.
    for (int y = 0; y < 150; ++y) {
        for (int x = 0; x < 200; x += 4) {
            puzzle.set_filled(x, y, colors::black);
        }
    }
    puzzle.update_lines(true);
    puzzle.clear_cells();
    const HintSearch::Hints expected = HintSearch::find(puzzle);

    HintSearch search(puzzle);
    double share = search.share_done();
    EXPECT_EQ(share, 0.0);
    int steps = 0;
    while (!search.finished() && steps < 10000) {
        search.continue_for(std::chrono::steady_clock::duration::zero());
        EXPECT_GE(search.share_done(), share);
        share = search.share_done();
        ++steps;
    }
    EXPECT_TRUE(search.finished());
    EXPECT_EQ(search.share_done(), 1.0);
    EXPECT_LE(steps, 2 * (200 + 150));
    const HintSearch::Hints found = search.take();
    EXPECT_EQ(found.rows, expected.rows);
    EXPECT_EQ(found.columns, expected.columns);
}

} // namespace

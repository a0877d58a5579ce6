// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/grid_overview_picture.hpp"
#include "ui/puzzle_panel.hpp"
#include "ui/puzzle_panel_fixture.hpp"
#include "ui/puzzle_panel_zoom.hpp"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <tuple>

namespace {

using namespace colors;

// Checks how the puzzle panel lays itself out, zooms, animates and draws, by comparing its
// geometry and the calls captured in a RecordingRenderer with worked-out numbers. Most tests build
// a panel through the fixture, change the puzzle or feed input, let time pass with idle() or
// frame(), then draw and search the recorded calls. The order matters: animations and zoom steps
// advance in updates, not in draws, and the recorder keeps old calls until it is reset. The zoom
// tests need no panel and call the free functions directly. With the 32-pixel cells used in most
// tests, one grid line between cells gives the pitch of 33 seen throughout.
bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Fills recorded at a given rectangle, with their colours.
std::vector<Color> fills_at(const RecordingRenderer& renderer, const Rect& rect) {
    // Matches the rectangle exactly and keeps drawing order, so comparing the result with a
    // one-element list also proves that the square was filled just once.
    std::vector<Color> colors;
    for (const DrawCall& call : renderer.of_kind(DrawCall::FILL_RECT)) {
        if (call.rect == rect) {
            colors.push_back(call.color);
        }
    }
    return colors;
}

TEST_F(PuzzlePanelTest, PanelHoldsPaddingCluesGridAndTheHintMargin) {
    // Empty clue lists take up no room, which leaves padding, grid and margin as the whole size:
    // 10 + 331 + 26 = 367 both ways. The font size of 19 is three fifths of the 32-pixel cell,
    // rounded down.
    puzzle = Puzzle();
    puzzle.grid = PuzzleGrid(10, 10);
    puzzle.row_clues.assign(10, ClueList{});
    puzzle.column_clues.assign(10, ClueList{});
    PuzzlePanel panel(&font, &sprites, &puzzle);
    EXPECT_EQ(font.point_size, 19);
    // Padding 32 / 3, the grid of 10 * 33 + 1 and the marker margin of 24 + 2.
    EXPECT_EQ(panel.width, 10 + 331 + 26);
    EXPECT_EQ(panel.height, 10 + 331 + 26);
    EXPECT_EQ(panel.grid_left(), 10);
    EXPECT_EQ(panel.grid_top(), 10);

    // The grid's origin is the panel's position plus the padding of 10, so it must follow both
    // absolute and relative moves: 100 + 10 = 110, then 10 less is 100.
    panel.set_position(100, 50);
    EXPECT_EQ(panel.grid_left(), 110);
    EXPECT_EQ(panel.grid_top(), 60);
    panel.move_by(-10, 5);
    EXPECT_EQ(panel.grid_left(), 100);
    EXPECT_EQ(panel.grid_top(), 65);
}

TEST_F(PuzzlePanelTest, FitChoosesTheLargestCellSizeAtWhichEverythingFits) {
    make_panel(10, 10, false);
    // Each expected size is the outcome of area and scale together. With 10 cells a side, a size
    // of 7 makes a grid of 10 * 8 + 1 = 81 pixels, which still goes into 100.
    const struct {
        Rect area;
        double scale;
        int cell_size;
    } cases[] = {
        {{0, 0, 2000, 2000}, 1, PuzzlePanel::largest_fit_cell_size},
        {{0, 0, 5000, 5000}, 2, 2 * PuzzlePanel::largest_fit_cell_size},
        {{0, 0, 300, 300}, 1, 23}, // between zoom levels
        // At scale 2 numbers need cells of 24: the grid alone fits, with the readout.
        {{0, 0, 300, 300}, 2, 23},
        // Too small for clue numbers: the grid alone fits, and the readout names the clues.
        {{0, 0, 100, 100}, 1, 7},
        {{0, 0, 20, 20}, 1, PuzzlePanel::smallest_fit_cell_size}, // the grid scrolls
    };
    for (const auto& c : cases) {
        panel->set_scale(UiScale{c.scale});
        panel->fit_to(c.area);
        EXPECT_EQ(panel->cell_size(), c.cell_size) << c.area.width << " at " << c.scale;
        // Fitting sets the current and the target size at once, so no zoom animation is left to
        // run afterwards.
        EXPECT_EQ(panel->target_cell_size(), c.cell_size);
        // The limit grows with the display scale, so the same 23-pixel cells show numbers at scale
        // 1 but not at scale 2.
        EXPECT_EQ(panel->clues_readable(),
                  c.cell_size >= c.scale * PuzzlePanel::smallest_readable_cell_size);
        // At the smallest size the panel may be larger than the area, since nothing smaller is on
        // offer. The bounds therefore hold just for sizes above it.
        if (c.cell_size > PuzzlePanel::smallest_fit_cell_size) {
            EXPECT_LE(panel->width, c.area.width);
            EXPECT_LE(panel->height, c.area.height);
        }
    }
}

// Column numbers wider than their column would run into the next one's: the least cell size
// for numbers grows with them. The fake font draws digits 6 wide at the smallest size, 13.
TEST_F(PuzzlePanelTest, WideColumnNumbersRaiseTheLeastCellSizeForClues) {
    // The expected size is the number's width plus one, but not below the general minimum: 15 is
    // 12 pixels wide and needs 13, 150 is 18 wide and needs 19, while a single digit of 6 stays at
    // the minimum.
    const struct {
        int longest_column_clue;
        int readable_cell_size;
    } cases[] = {
        {1, PuzzlePanel::smallest_readable_cell_size},
        {9, 12},
        {15, 13},
        {150, 19},
    };
    for (const auto& c : cases) {
        make_panel(4, 4, false);
        // The clues go in before the second fixture call, so that the panel being measured is set
        // up with them. The 512 in a row must leave the result alone, because only column numbers
        // compete for width.
        puzzle.column_clues[1] = {{c.longest_column_clue, black}};
        puzzle.row_clues[2] = {{512, black}}; // rows have room for wide numbers
        make_panel_on_puzzle(false);
        EXPECT_EQ(panel->readable_cell_size(), c.readable_cell_size) << c.longest_column_clue;
        // Testing one pixel below the limit and then the limit itself pins the exact switch.
        // zoom_to takes effect at once, so no frames are needed in between.
        panel->zoom_to(c.readable_cell_size - 1, {0, 0});
        EXPECT_FALSE(panel->clues_readable());
        panel->zoom_to(c.readable_cell_size, {0, 0});
        EXPECT_TRUE(panel->clues_readable());
    }
}

TEST_F(PuzzlePanelTest, CluesSitDirectlyLeftOfAndAboveTheGrid) {
    make_panel(10, 10, true);
    // At size 19 the fake font draws digits 9 wide and lines 19 high; the gap is 32 / 3 = 10.
    puzzle.column_clues[2] = {{1, black}, {12, red}};
    puzzle.row_clues[3] = {{3, black}, {10, blue}};
    // A new panel is made after the clues are set, so that its layout has room for two numbers per
    // line. A panel laid out for the earlier clues would put the grid elsewhere.
    panel = std::make_unique<PuzzlePanel>(&font, &sprites, &puzzle);
    panel->controller().set_edit_mode(false);
    panel->zoom_to(32, {0, 0});
    // Each number takes its gap plus its own extent: the column needs 2 * 29 = 58 pixels, the row
    // 19 + 28 = 47. With the padding of 10 the grid starts at 57 across and 68 down.
    const int column_height = 2 * (10 + 19);
    const int row_width = (10 + 9) + (10 + 18);
    EXPECT_EQ(panel->grid_top(), column_height + 10);
    EXPECT_EQ(panel->grid_left(), row_width + 10);

    panel->draw(renderer);
    // Column 2 and row 3 start at their grid lines, 33 pixels per cell. Text is centred on the
    // cell by taking off half its size, rounded down: 9 / 2 = 4 for one digit, 18 / 2 = 9 for two,
    // and 19 / 2 = 9 for the height.
    const int column_x = panel->grid_left() + 2 * 33;
    const int row_y = panel->grid_top() + 3 * 33;
    const struct {
        std::string text;
        Point at;
        Color color;
    } expected[] = {
        // Colour clues sit on swatches in black or white digits.
        {"1", {column_x + 16 - 4, panel->grid_top() - column_height}, white},
        {"12", {column_x + 16 - 9, panel->grid_top() - column_height + 29}, black},
        {"3", {panel->grid_left() - row_width, row_y + 16 - 9}, white},
        {"10", {panel->grid_left() - row_width + 19, row_y + 16 - 9}, white},
    };
    for (const auto& clue : expected) {
        const DrawCall* call = renderer.find_text(clue.text);
        ASSERT_NE(call, nullptr) << clue.text;
        EXPECT_EQ(call->from, clue.at) << clue.text;
        EXPECT_EQ(call->color, clue.color) << clue.text;
    }
}

TEST_F(PuzzlePanelTest, SatisfiedCluesAreFaded) {
    make_panel(3, 3, false);
    puzzle.row_clues[0] = {{1, white}};
    puzzle.row_clues[1] = {{2, black}};
    puzzle.row_clues[2] = {{3, red}};
    puzzle.column_clues[0] = {{4, Color{10, 100, 200}}};
    LineStates states;
    // The reset has to come first: it shapes the states to the puzzle, and the assignment to
    // column_clues[0] below needs that entry to exist. The states are handed over directly, so the
    // cells need not really satisfy the clues.
    states.reset(puzzle);
    states.row_clues = {{ClueState::SATISFIED}, {ClueState::SATISFIED}, {ClueState::CONFLICT}};
    states.column_clues[0] = {ClueState::SATISFIED};
    panel->controller().set_line_states(states);
    panel->draw(renderer);
    // Fading moves a colour towards white and keeps about a third of its distance: black ends 84
    // below 255, at 171, and a channel of 200 goes from 55 below to 18 below, at 237. White has no
    // distance to lose, and the conflicting clue keeps its full red.
    EXPECT_EQ(renderer.find_text("1")->color, white);
    EXPECT_EQ(renderer.find_text("2")->color, (Color{171, 171, 171}));
    EXPECT_EQ(renderer.find_text("3")->color, red);
    EXPECT_EQ(renderer.find_text("4")->color, (Color{174, 204, 237}));
}

TEST_F(PuzzlePanelTest, ColourCluesSitOnSwatchesWithReadableDigits) {
    make_panel(3, 3, false);
    const Color near_white{0xE8, 0xE8, 0xE0};
    const Color yellow{0xF2, 0xC4, 0x00};
    puzzle.row_clues[0] = {{1, near_white}};
    puzzle.row_clues[1] = {{2, yellow}};
    puzzle.row_clues[2] = {{3, blue}};
    // The first argument is the column and the second the row, so the two yellow cells lie side by
    // side in row 1 and form the run of 2 its clue asks for.
    puzzle.set_filled(0, 0, near_white);
    puzzle.set_filled(0, 1, yellow); // satisfies row 1
    puzzle.set_filled(1, 1, yellow);
    panel->fit_to({0, 0, 5000, 5000}); // lays out again for the new clues
    idle(200);
    // Dropping the calls recorded so far makes sure that the searches below see one finished
    // drawing, after the animations have run out.
    renderer.reset();
    panel->draw(renderer);

    const auto filled_with = [&](const Color& color) {
        return std::any_of(renderer.calls.begin(), renderer.calls.end(), [&](const DrawCall& c) {
            return c.kind == DrawCall::FILL_RECT && c.color == color;
        });
    };
    EXPECT_TRUE(filled_with(near_white)) << "a swatch of the clue's colour";
    EXPECT_EQ(renderer.find_text("1")->color, black);
    EXPECT_EQ(renderer.find_text("2")->color, black) << "on the dimmed yellow swatch";
    EXPECT_EQ(renderer.find_text("3")->color, white) << "on blue";
    // The satisfied clue is struck through.
    const DrawCall* two = renderer.find_text("2");
    // A strike-through is recognised as a horizontal line that covers the digits from their first
    // to their last pixel column and runs strictly between their top and bottom. The last pixel is
    // at x + width - 1, hence the - 1.
    EXPECT_TRUE(std::any_of(renderer.calls.begin(), renderer.calls.end(), [&](const DrawCall& c) {
        return c.kind == DrawCall::LINE && c.from.y == c.to.y && c.from.x <= two->rect.x &&
               c.to.x >= two->rect.x + two->rect.width - 1 && c.from.y > two->rect.y &&
               c.from.y < two->rect.y + two->rect.height;
    }));
    // The near-white filled cell has a darker border.
    EXPECT_TRUE(std::any_of(renderer.calls.begin(), renderer.calls.end(), [&](const DrawCall& c) {
        // The border is looked for as an outline of exactly the cell's square. Comparing the red
        // channel is enough to tell it is darker than the fill.
        return c.kind == DrawCall::RECT && c.rect == cell_square(0, 0) && c.color.r < near_white.r;
    }));
}

TEST_F(PuzzlePanelTest, CellsHaveCheckerboardBackgrounds) {
    make_panel(3, 3, true);
    idle(200); // let the appearance animation of the start settle
    panel->draw(renderer);
    // The tint depends on the parity of column and row: both even gives 230, both odd gives white,
    // and one of each gives 240. The five cells cover all these combinations.
    EXPECT_EQ(fills_at(renderer, cell_square(0, 0)), (std::vector<Color>{{230, 230, 255}}));
    EXPECT_EQ(fills_at(renderer, cell_square(1, 1)), (std::vector<Color>{{255, 255, 255}}));
    EXPECT_EQ(fills_at(renderer, cell_square(1, 0)), (std::vector<Color>{{240, 240, 255}}));
    EXPECT_EQ(fills_at(renderer, cell_square(2, 1)), (std::vector<Color>{{240, 240, 255}}));
    EXPECT_EQ(fills_at(renderer, cell_square(2, 2)), (std::vector<Color>{{230, 230, 255}}));
    // With the clip set by the first call and cleared by the last, everything the panel draws
    // falls under it and no clip is left behind for whatever is drawn next.
    EXPECT_EQ(renderer.calls.front().kind, DrawCall::SET_CLIP);
    EXPECT_EQ(renderer.calls.back().kind, DrawCall::CLEAR_CLIP);
}

TEST_F(PuzzlePanelTest, OnlyEveryFifthGridLineIsThick) {
    make_panel(12, 3, true);
    panel->draw(renderer);
    const int grid_height = 3 * 33;
    std::set<int> thick_x;
    for (const DrawCall& call : renderer.of_kind(DrawCall::FILL_RECT)) {
        // Thick lines are drawn as filled bars 3 pixels wide, centred on the grid line. Adding 1
        // to the bar's left edge gives the line's own position, comparable with the thin lines.
        if (call.color == Color{128, 128, 128} && call.rect.width == 3) {
            EXPECT_EQ(call.rect.y, panel->grid_top());
            EXPECT_EQ(call.rect.height, grid_height + 1);
            thick_x.insert(call.rect.x + 1);
        }
    }
    std::set<int> thin_x;
    for (const DrawCall& call : renderer.of_kind(DrawCall::LINE)) {
        // Thin lines are LINE calls, and equal x coordinates pick out the vertical ones.
        if (call.from.x == call.to.x) {
            EXPECT_EQ(call.color, (Color{128, 128, 128}));
            thin_x.insert(call.from.x);
        }
    }
    const int left = panel->grid_left();
    EXPECT_EQ(thick_x, (std::set<int>{left, left + 5 * 33, left + 10 * 33}));
    EXPECT_EQ(thin_x.size(), 10u);
    EXPECT_TRUE(thin_x.count(left + 12 * 33)) << "the right border of a width of 12 is thin";
    EXPECT_FALSE(thin_x.count(left + 5 * 33));
}

TEST_F(PuzzlePanelTest, CellAtClampsIntoTheGrid) {
    make_panel(10, 8, true);
    const int left = panel->grid_left();
    const int top = panel->grid_top();
    // A cell owns its own pixels and the line after it, so the index is (offset - 1) / 33: offset
    // 33 gives 0, offset 34 gives 1 and offset 67 gives 2. Results are then held within columns 0
    // to 9 and rows 0 to 7.
    const struct {
        Point point;
        Point cell;
    } cases[] = {
        {{left - 100, top - 100}, {0, 0}}, {{left, top}, {0, 0}}, // the grid line itself
        {{left + 1, top + 1}, {0, 0}},                            // first pixel of the first cell
        {{left + 33, top + 33}, {0, 0}}, // the line after it still maps down
        {{left + 34, top + 67}, {1, 2}},   {{left + 5000, top + 40}, {9, 1}}, // right of the grid
        {{left + 40, top + 5000}, {1, 7}},                                    // below it
    };
    for (const auto& c : cases) {
        EXPECT_EQ(panel->cell_at(c.point), c.cell) << c.point.x << ", " << c.point.y;
    }
}

TEST_F(PuzzlePanelTest, CellSquaresTileTheGridAndMapBackToTheirCells) {
    make_panel(10, 8, true);
    // The sizes give pitches of 7, 33 and 151, so rounding errors that one pitch might hide have a
    // chance to show at another.
    for (int cell_size : {6, 32, 150}) {
        panel->zoom_to(cell_size, {panel->x, panel->y});
        for (const Point cell : {Point{0, 0}, Point{3, 5}, Point{9, 7}}) {
            const Rect square = panel->cell_rect(cell.x, cell.y);
            EXPECT_EQ(square.width, cell_size);
            EXPECT_EQ(panel->cell_at({square.x, square.y}), cell);
            // The first and last pixel of the square are both tried, since an error of one pixel
            // in either direction would show up there.
            EXPECT_EQ(panel->cell_at({square.x + square.width - 1, square.y + square.height - 1}),
                      cell);
            EXPECT_EQ(panel->cell_at(panel->cell_centre(cell.x, cell.y)), cell);
            // One grid line between neighbours.
            const Rect next = panel->cell_rect(cell.x + 1, cell.y + 1);
            // For the corner cell (9, 7) the neighbour lies outside the grid, so this also needs
            // cell_rect to extrapolate, where cell_at would clamp.
            EXPECT_EQ(next.x, square.x + square.width + 1);
            EXPECT_EQ(next.y, square.y + square.height + 1);
            // A grid position and its window point are each other's inverse.
            const Point corner = panel->window_point_of(cell.x, cell.y);
            EXPECT_EQ(panel->column_at(corner.x), cell.x);
            EXPECT_EQ(panel->row_at(corner.y), cell.y);
        }
        const Rect first = panel->cell_rect(0, 0);
        EXPECT_EQ(first.x, panel->grid_left() + 1) << "inside the outer line";
        EXPECT_EQ(first.y, panel->grid_top() + 1);
    }
}

TEST(PuzzlePanelZoomTest, TargetsFollowTheZoomTable) {
    // From a size between levels, the first step goes to the neighbouring level: 30 goes up to 32
    // or down to 27, and two steps up reach 48. Zooming out from below the smallest level keeps
    // the size, as 3 stays 3, while zero steps or a step in bring it to 6. Sizes above the largest
    // level come back to 150 either way.
    const struct {
        int target;
        int steps;
        int expected;
    } cases[] = {
        {32, 1, 48},
        {150, 1, 150},
        {6, -1, 6},
        {32, -1, 27},
        {30, 1, 32},
        {30, -1, 27},
        {1000, -1, 150},
        {1, 0, 6},
        {32, 100, 150},
        {32, -100, 6},
        // Fit leaves sizes between levels and below the smallest.
        {30, 2, 48},
        {3, -1, 3},
        {3, 1, 6},
        {5, -3, 5},
        {1000, 1, 150},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zoom_target_after(c.target, c.steps), c.expected)
            << c.target << " by " << c.steps;
    }
}

TEST(PuzzlePanelZoomTest, AScaledCellSizeSettlesOnTheNearestLevel) {
    // A tie goes to the smaller level: 56 is 8 away from both 48 and 64 and settles on 48, while
    // 57 is closer to 64. Sizes beyond the ends go to the first or last level.
    const struct {
        int cell_size;
        int expected;
    } cases[] = {
        {64, 64}, {54, 48}, {56, 48}, {57, 64}, {1, 6}, {7, 6}, {300, 150}, {25, 24}, {26, 27},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nearest_zoom_level(c.cell_size), c.expected) << c.cell_size;
    }
}

TEST(PuzzlePanelZoomTest, CellSizeMovesHalfAPixelPerMillisecond) {
    // Half a pixel for 1 ms would round to nothing, so a step is at least one pixel, even for 0
    // ms. Otherwise an animation with very short frames would not progress.
    EXPECT_EQ(zoom_cell_size_after(32, 48, 1), 33);
    EXPECT_EQ(zoom_cell_size_after(32, 48, 0), 33);
    EXPECT_EQ(zoom_cell_size_after(32, 48, 16), 40);
    // 40 ms allow 20 pixels, more than the 16 that are left, and the size stops at the target
    // without overshooting. The next line checks the same downwards.
    EXPECT_EQ(zoom_cell_size_after(32, 48, 40), 48);
    EXPECT_EQ(zoom_cell_size_after(32, 27, 40), 27);
    EXPECT_EQ(zoom_cell_size_after(150, 6, 100), 100);
    // Three fifths of 6 is 3.6, cut to 3. For a cell of 1 the result would be 0, so the point size
    // is held at 1 or more.
    EXPECT_EQ(clue_point_size(6), 3);
    EXPECT_EQ(clue_point_size(1), 1);
}

// Three fifths of the cell, and wherever numbers show, never below the size of 9-pixel digits;
// the display scale multiplies both the least cell size for numbers and that size.
TEST(PuzzlePanelZoomTest, ClueDigitsKeepTheirLeastSizeWhereverTheyShow) {
    // Three fifths of 12 is 7, raised to 13 because numbers show from there on, whereas 11 is
    // below the limit and keeps its plain 6. At scale 2 the limit is 24 and the least size 26, so
    // 23 gives an unraised 13 and 24 jumps to 26.
    const struct {
        int cell_size;
        double scale;
        int point_size;
    } cases[] = {
        {11, 1, 6},  {12, 1, 13}, {21, 1, 13}, {22, 1, 13}, {23, 1, 13},
        {32, 1, 19}, {23, 2, 13}, {24, 2, 26}, {64, 2, 38},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(clue_point_size(c.cell_size, c.scale), c.point_size)
            << c.cell_size << " at " << c.scale;
    }
}

TEST_F(PuzzlePanelTest, ZoomAnimationKeepsTheAnchorOverTheSameGridPoint) {
    make_panel(10, 10, true);
    // A position off the window's top left shows that the anchor arithmetic also works with
    // negative coordinates. Without a pointer involved, zoom_by anchors at the panel's centre.
    panel->set_position(-200, -150);
    panel->zoom_by(1);
    EXPECT_EQ(panel->target_cell_size(), 48);
    EXPECT_EQ(panel->cell_size(), 32) << "nothing moves before the next update";
    const Point anchor = panel->zoom_anchor();
    EXPECT_EQ(anchor, (Point{-200 + panel->width / 2, -150 + panel->height / 2}));

    int frames = 0;
    // The frame limit ends the loop if the size should fail to reach its target, so that the test
    // reports a wrong count and does not hang.
    while (panel->cell_size() != panel->target_cell_size() && frames < 100) {
        // The anchor's place is taken in grid units before the update, since a position in cells
        // keeps its meaning while the pitch changes. Afterwards it must land on the same window
        // point, give or take one pixel of rounding.
        const double column = double(anchor.x - panel->grid_left()) / (panel->cell_size() + 1);
        const double row = double(anchor.y - panel->grid_top()) / (panel->cell_size() + 1);
        idle(6);
        ++frames;
        const int pitch = panel->cell_size() + 1;
        EXPECT_NEAR(panel->grid_left() + column * pitch, anchor.x, 1.0);
        EXPECT_NEAR(panel->grid_top() + row * pitch, anchor.y, 1.0);
        EXPECT_EQ(font.point_size, panel->cell_size() * 3 / 5);
    }
    // 6 ms move the size by 3: 35, 38, 41, 44, 47, and then a last step of just 1 to 48.
    EXPECT_EQ(frames, 6) << "3 pixels a frame from 32 to 48";
    // The space left of the grid is read back from the panel, as it changes with the cell size,
    // while the margin of 26 stays the same.
    EXPECT_EQ(panel->width, (10 * 49 + 1) + panel->grid_left() - panel->x + 26);
}

TEST_F(PuzzlePanelTest, CtrlWheelZoomsAroundThePointerAndThePlainWheelScrolls) {
    make_panel(10, 10, true);
    input.next_frame();
    input.move_mouse(500, 420);
    input.add_wheel(-2, 0);
    frame();
    EXPECT_EQ(panel->target_cell_size(), 32) << "the plain wheel does not zoom";

    input.next_frame();
    input.press(KEY_LEFT_CTRL);
    input.add_wheel(-2, 0);
    frame();
    // Two wheel notches down are two zoom levels: 32 to 27 to 24.
    EXPECT_EQ(panel->target_cell_size(), 24);
    EXPECT_EQ(panel->zoom_anchor(), (Point{500, 420}));
}

TEST_F(PuzzlePanelTest, AppearanceAnimationGrowsAndShrinksCells) {
    make_panel(5, 5, true);
    idle(200);
    const Rect square = cell_square(1, 1);
    // Draws afresh on each call and collects fills of one colour that lie wholly within the cell,
    // whatever their size, so the caller can see how far the fill is inset. It relies on the panel
    // staying where it was when the square was taken.
    auto fill_of = [&](Color color) {
        renderer.reset();
        panel->draw(renderer);
        std::vector<Rect> rects;
        for (const DrawCall& call : renderer.of_kind(DrawCall::FILL_RECT)) {
            const Rect& r = call.rect;
            const bool inside_square = r.x >= square.x && r.y >= square.y &&
                                       r.x + r.width <= square.x + square.width &&
                                       r.y + r.height <= square.y + square.height;
            if (call.color == color && inside_square) {
                rects.push_back(call.rect);
            }
        }
        return rects;
    };
    auto inset = [&](int by) {
        // The inset applies on both sides: at 13 a square of 32 - 26 = 6 pixels remains.
        return std::vector<Rect>{{square.x + by, square.y + by, 32 - 2 * by, 32 - 2 * by}};
    };

    press_at(1, 1);
    release();
    // The cell was set two updates ago (age 16 now): inset (84 * 16 / 100) = 13.
    EXPECT_EQ(fill_of(ink), inset(13));
    idle(84);
    EXPECT_EQ(fill_of(ink), inset(0));

    // Pressing on the filled cell clears it, which starts the reverse animation. The old fill is
    // still drawn while it shrinks and is gone once 100 ms have passed.
    press_at(1, 1);
    EXPECT_EQ(fill_of(ink), inset(0)) << "a cell made unknown starts at full size";
    idle(50);
    EXPECT_EQ(fill_of(ink), inset(7));
    idle(49);
    EXPECT_EQ(fill_of(ink), inset(15));
    idle(1);
    EXPECT_TRUE(fill_of(ink).empty());
}

TEST_F(PuzzlePanelTest, FreshlyFilledCellStartsAtTheLargestInset) {
    make_panel(5, 5, true);
    idle(200);
    input.next_frame();
    const Point point = cell_centre(2, 2);
    // The move and the press share one frame, so the drawing follows directly on the update that
    // filled the cell and shows the animation at its very start.
    input.move_mouse(point.x, point.y);
    input.press_mouse(MOUSE_LEFT);
    frame();
    panel->draw(renderer);
    const Rect square = cell_square(2, 2);
    // The inset stops at 15, which leaves a visible square of 32 - 30 = 2 pixels from the first
    // drawing on.
    EXPECT_EQ(fills_at(renderer, {square.x + 15, square.y + 15, 2, 2}), std::vector<Color>{ink});
}

TEST_F(PuzzlePanelTest, BlankCellsShowTheBlankSprite) {
    make_panel(4, 4, false);
    set_picture({"x...", "....", "....", "...."});
    idle(200);
    panel->draw(renderer);
    std::vector<DrawCall> copies = renderer.of_kind(DrawCall::COPY);
    ASSERT_EQ(copies.size(), 1u);
    // The first rectangle is the part of the sprite that is copied, the second is where it goes in
    // the window.
    EXPECT_EQ(copies[0].rect, (Rect{0, 0, 32, 32}));
    EXPECT_EQ(copies[0].destination, cell_square(0, 0));
}

TEST_F(PuzzlePanelTest, CursorAndItsMarkers) {
    make_panel(6, 6, true);
    // Column 2 and row 3 differ in parity, so the cell's background is 240, 240, 255. The white
    // found below can therefore not come from the background, as it could in a cell with both odd.
    move_to(2, 3);
    ASSERT_TRUE(panel->controller().cursor_shown());
    renderer.reset();
    panel->draw(renderer);
    const int cx = panel->grid_left() + 2 * 33;
    const int cy = panel->grid_top() + 3 * 33;
    // A two-tone frame inside the cell: black, then white, and no markers over the clues.
    const Rect square{cx + 1, cy + 1, 32, 32};
    std::set<std::tuple<int, int, int>> frame_colours;
    for (const DrawCall& call : renderer.calls) {
        if (call.kind != DrawCall::TEXT && overlaps(call.rect, square) && call.rect.x >= square.x &&
            call.rect.y >= square.y && call.rect.x + call.rect.width <= square.x + square.width) {
            frame_colours.insert({call.color.r, call.color.g, call.color.b});
        }
    }
    EXPECT_TRUE(frame_colours.count({255, 255, 255})) << "the inner, white ring";
    EXPECT_TRUE(renderer.of_kind(DrawCall::COPY).empty());

    // Moving off the grid hides it again.
    input.next_frame();
    input.move_mouse(panel->grid_left() - 50, cy);
    frame();
    EXPECT_FALSE(panel->controller().cursor_shown());
}

// Drawing only what meets the visible area must look exactly like drawing everything.
TEST_F(PuzzlePanelTest, DrawingAPartOfABigPuzzleDrawsEverythingVisible) {
    make_panel(60, 50, true);
    for (int i = 0; i < 50; ++i) {
        puzzle.set_filled(i, i, ink);
        puzzle.set_filled((i * 7) % 60, i, Color{0, 0, 255});
        puzzle.set_blank((i * 3) % 60, (i * 11) % 50);
    }
    // The update lets the panel take in the changed cells before the two drawings are compared.
    idle(16);
    move_to(20, 14);
    RecordingRenderer full;
    panel->draw(full, panel->rect());

    const Rect visible{panel->grid_left() - 120, panel->grid_top() + 300, 700, 450};
    // The clue bars pinned to the visible area's top and left edges cover what lies
    // beneath them; the rest must match.
    const Rect compared{visible.x + 250, visible.y + 250, visible.width - 250,
                        visible.height - 250};
    RecordingRenderer part;
    panel->draw(part, visible);
    auto area_of = [](const DrawCall& call) {
        switch (call.kind) {
        case DrawCall::FILL_RECT:
            return call.rect;
        case DrawCall::COPY:
            return call.destination;
        case DrawCall::TEXT:
            return call.rect;
        case DrawCall::LINE:
            // End points belong to the line, hence the + 1. Without it a vertical line would have
            // width 0 and be passed over by the loop below.
            return Rect{std::min(call.from.x, call.to.x), std::min(call.from.y, call.to.y),
                        std::abs(call.to.x - call.from.x) + 1,
                        std::abs(call.to.y - call.from.y) + 1};
        default:
            // Calls of other kinds, such as clips and outlines, get an empty area and are left out
            // of the comparison.
            return Rect{};
        }
    };
    auto same = [&](const DrawCall& a, const DrawCall& b) {
        return a.kind == b.kind && a.color == b.color && area_of(a) == area_of(b) &&
               a.rect == b.rect && a.text == b.text;
    };
    std::size_t checked = 0;
    for (const DrawCall& call : full.calls) {
        const Rect area = area_of(call);
        // Calls that start left of or above the compared area are skipped too, since a long line
        // or a bar may rightly be cut short when only a part is drawn.
        if (area.width == 0 || !overlaps(area, compared) || area.x < compared.x ||
            area.y < compared.y) {
            continue;
        }
        ++checked;
        EXPECT_TRUE(std::any_of(part.calls.begin(), part.calls.end(),
                                [&](const DrawCall& drawn) { return same(call, drawn); }))
            << "missing call of kind " << call.kind << " at " << area.x << ", " << area.y;
    }
    // The lower bound keeps the loop from passing with hardly anything compared. The next line
    // shows that drawing a part really saves work, with fewer than a quarter of the calls.
    EXPECT_GT(checked, 60u);
    EXPECT_LT(part.calls.size(), full.calls.size() / 4);
}

TEST_F(PuzzlePanelTest, DrawsNothingWithoutAPuzzle) {
    PuzzlePanel panel(&font, &sprites, nullptr);
    panel.draw(renderer);
    // Updating must cope with the null puzzle as well, although it is the drawing that the
    // recorded calls can show.
    panel.update(16, input);
    EXPECT_TRUE(renderer.calls.empty());
}

// The size of the puzzle can change while the panel is not updated (an overlay above it is):
// drawing must not read the old per-cell arrays or clue lists, and the next update adapts.
TEST_F(PuzzlePanelTest, SizeChangesUnderThePanelAreSafe) {
    make_panel(10, 10, true);
    int resizes = 0;
    panel->on_resize = [&] { ++resizes; };
    const std::size_t entries = panel->controller().history().size();

    puzzle.resize(20, 15);
    // This cell lies outside the 10 by 10 size that the panel last saw, so drawing meets a filled
    // cell it has no entry for. The next resize tries the opposite, a puzzle smaller than the
    // panel's arrays.
    puzzle.set_filled(19, 14, ink);
    EXPECT_NO_THROW(panel->draw(renderer));
    puzzle.resize(3, 2);
    EXPECT_NO_THROW(panel->draw(renderer));
    idle();
    // Both resizes happened before this update, which compares just the latest size with the last
    // one seen: one callback and one history step.
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(panel->controller().history().size(), entries + 1)
        << "a size change seen in update is one step";
    EXPECT_TRUE(panel->controller().is_modified());
    EXPECT_FALSE(panel->controller().cursor_shown());
    EXPECT_EQ(panel->width, (3 * 33 + 1) + panel->grid_left() - panel->x + 26);

    // The same number of cells in another shape is a new size too.
    move_to(2, 1);
    // Both 3 by 2 and 2 by 3 have 6 cells, so comparing cell counts would miss the change. The
    // cursor at column 2 no longer exists in two columns and has to go back to the origin.
    puzzle.resize(2, 3);
    idle();
    EXPECT_EQ(resizes, 2);
    EXPECT_EQ(panel->controller().cursor(), (GridPoint{0, 0}));
    tap(KEY_SPACE);
    EXPECT_EQ(picture(), (std::vector<std::string>{"..", "..", ".."}))
        << "the cursor is hidden after a resize";
}

// A likeness made ahead (on the reading thread) is handed to the renderer as it is, but only
// while it still shows the puzzle's cells; otherwise the panel makes its own.
TEST_F(PuzzlePanelTest, ALikenessMadeAheadIsUsedOnlyForTheCellsItWasMadeFor) {
    struct Case {
        const char* name;
        bool cells_changed_since;
    };
    for (const Case& test : {Case{"current", false}, Case{"stale", true}}) {
        SCOPED_TRACE(test.name);
        // The renderer is replaced for each case, as images created in the first would otherwise
        // be found again in the second. Support for targets has to be switched on again after
        // that.
        renderer = RecordingRenderer();
        renderer.supports_targets = true;
        make_panel(6, 4, false);
        GridOverviewPicture prepared = make_grid_overview_picture(puzzle.grid);
        // Marked so that its pixels tell it from one the panel makes.
        prepared.picture.at(0, 0) = Color{255, 0, 0};
        panel->take_overview_picture(prepared);
        if (test.cells_changed_since) {
            puzzle.set_filled(2, 1, ink);
        }
        const Rect clip{0, 0, 800, 600};
        // Preparing may take several calls and returns true when done. The limit of 20 keeps the
        // test from hanging if that does not happen.
        for (int i = 0; i < 20 && !panel->prepare_drawing(renderer, clip); ++i) {
        }
        // The likeness has one pixel per cell, so among the created images it is known by its size
        // of 6 by 4.
        const auto likeness = std::find_if(
            renderer.created_images.begin(), renderer.created_images.end(),
            [](const PixelImage& image) { return image.width == 6 && image.height == 4; });
        ASSERT_NE(likeness, renderer.created_images.end());
        // In the stale case the expected picture is made from the changed cells and lacks the red
        // mark, so handing over the prepared one by mistake would fail the comparison.
        const PixelImage expected = test.cells_changed_since
                                        ? make_grid_overview_picture(puzzle.grid).picture
                                        : prepared.picture;
        EXPECT_TRUE(likeness->pixels == expected.pixels);
    }
}

} // namespace

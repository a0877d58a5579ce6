#include "ui/puzzle_panel.hpp"
#include "ui/puzzle_panel_fixture.hpp"
#include "ui/raster.hpp"

#include <set>
#include <utility>

namespace {

using Picture = std::vector<std::string>;

std::vector<Point> row_cells(int row, int from, int to) {
    std::vector<Point> cells;
    for (int column = from; column <= to; ++column) {
        cells.push_back({column, row});
    }
    return cells;
}

TEST_F(PuzzlePanelTest, StrokesOnlyChangeCellsInTheStateOfTheirStartCell) {
    const struct {
        std::string row;
        MouseButton button;
        std::string expected;
    } cases[] = {
        {"..#x.#x.", MOUSE_LEFT, "###x##x#"}, {"..#x.#x.", MOUSE_RIGHT, "xx#xx#xx"},
        {"#.#x.#x.", MOUSE_LEFT, "...x..x."}, {"#.#x.#x.", MOUSE_RIGHT, "...x..x."},
        {"x.#x.#x.", MOUSE_LEFT, "..#..#.."}, {"x.#x.#x.", MOUSE_RIGHT, "..#..#.."},
    };
    for (const auto& c : cases) {
        make_panel(8, 1, true);
        set_picture({c.row});
        drag(row_cells(0, 0, 7), c.button);
        EXPECT_EQ(picture(), Picture{c.expected}) << c.row << " button " << c.button;
        EXPECT_FALSE(panel->stroke_in_progress());
    }
}

TEST_F(PuzzlePanelTest, LeftButtonWinsWhenBothArePressedTogether) {
    make_panel(4, 1, true);
    move_to(1, 0);
    input.next_frame();
    input.press_mouse(MOUSE_LEFT);
    input.press_mouse(MOUSE_RIGHT);
    frame();
    EXPECT_EQ(picture(), Picture{".#.."});
}

TEST_F(PuzzlePanelTest, PressesOutsideTheGridAreIgnored) {
    make_panel(4, 4, true);
    input.next_frame();
    input.move_mouse(panel->grid_left() - 20, panel->grid_top() + 20);
    input.press_mouse(MOUSE_LEFT);
    frame();
    EXPECT_FALSE(panel->stroke_in_progress());
    EXPECT_FALSE(input.captured);
    move_to(2, 2);
    release();
    EXPECT_EQ(picture(), (Picture{"....", "....", "....", "...."}));
}

TEST_F(PuzzlePanelTest, MouseStrokeCapturesThePointerUntilRelease) {
    make_panel(4, 4, true);
    press_at(1, 1);
    EXPECT_TRUE(input.captured);
    EXPECT_TRUE(panel->stroke_in_progress());
    // Dragged far outside the grid the stroke keeps painting the clamped edge cell.
    input.next_frame();
    input.move_mouse(panel->grid_left() + 5000, cell_centre(1, 1).y);
    frame();
    release();
    EXPECT_FALSE(input.captured);
    EXPECT_EQ(picture(), (Picture{"....", ".###", "....", "...."}));
}

TEST_F(PuzzlePanelTest, PlayModeLocksTheStrokeToItsFirstAxisUntilItRestsNextToIt) {
    make_play_panel(Picture(10, std::string(10, '#')));
    press_at(3, 5);
    move_to(3, 8); // a straight move away from the start locks column 3
    move_to(6, 9); // the column stays locked: (3, 9) is painted instead
    EXPECT_EQ(panel->cursor(), (Point{3, 9}));
    std::set<std::pair<int, int>> filled;
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 10; ++column) {
            if (state(column, row) == CellState::FILLED) {
                filled.insert({column, row});
            }
        }
    }
    EXPECT_EQ(filled, (std::set<std::pair<int, int>>{{3, 5}, {3, 6}, {3, 7}, {3, 8}, {3, 9}}));

    move_to(4, 9);
    for (int rest = 16; rest < 96; rest += 16) {
        idle();
    }
    EXPECT_EQ(state(4, 9), CellState::UNKNOWN) << "80 ms of rest do not release the lock";
    input.next_frame();
    frame();
    EXPECT_EQ(state(4, 9), CellState::FILLED) << "96 ms do";
    release();
}

TEST_F(PuzzlePanelTest, EditModeStrokesFollowThePointerWithoutALock) {
    make_panel(5, 5, true);
    drag({{0, 0}, {1, 1}, {2, 2}, {3, 3}});
    EXPECT_EQ(picture(), (Picture{"#....", ".#...", "..#..", "...#.", "....."}));
}

TEST_F(PuzzlePanelTest, FastPointerJumpsLeaveNoGaps) {
    make_panel(6, 3, true);
    press_at(0, 0);
    move_to(5, 2);
    release();
    EXPECT_EQ(picture(), (Picture{"#.....", ".#....", "..####"}));
}

TEST_F(PuzzlePanelTest, PressAfterAFastMoveDoesNotPaintThePointersWay) {
    make_panel(6, 1, true);
    move_to(0, 0);
    input.next_frame();
    const Point point = cell_centre(4, 0);
    input.move_mouse(point.x, point.y);
    input.press_mouse(MOUSE_LEFT);
    frame();
    release();
    EXPECT_EQ(picture(), Picture{"....#."});
}

TEST_F(PuzzlePanelTest, MiddleButtonPansThePanel) {
    make_panel(4, 4, true);
    const int x = panel->x;
    const int left = panel->grid_left();
    input.next_frame();
    input.move_mouse(50, 50);
    frame();
    input.next_frame();
    input.press_mouse(MOUSE_MIDDLE);
    frame();
    EXPECT_TRUE(panel->panning());
    input.next_frame();
    input.move_mouse(80, 30);
    frame();
    EXPECT_EQ(panel->x, x + 30);
    EXPECT_EQ(panel->y, -20);
    EXPECT_EQ(panel->grid_left(), left + 30);
    input.next_frame();
    input.release_mouse_button(MOUSE_MIDDLE);
    frame();
    EXPECT_FALSE(panel->panning());
    EXPECT_FALSE(input.captured);
}

TEST_F(PuzzlePanelTest, FirstArrowOnlyShowsTheCursorThenArrowsMoveAndWrap) {
    make_panel(10, 6, false);
    ASSERT_FALSE(panel->cursor_shown());
    tap(KEY_RIGHT);
    EXPECT_TRUE(panel->cursor_shown());
    EXPECT_EQ(panel->cursor(), (Point{0, 0}));
    tap(KEY_KP_6);
    EXPECT_EQ(panel->cursor(), (Point{1, 0}));
    tap(KEY_LEFT);
    tap(KEY_LEFT);
    EXPECT_EQ(panel->cursor(), (Point{9, 0})) << "left of column 0 wraps to the last column";
    tap(KEY_UP);
    EXPECT_EQ(panel->cursor(), (Point{9, 5}));
    tap(KEY_KP_2);
    EXPECT_EQ(panel->cursor(), (Point{9, 0}));

    // Key repeat: three key-down events in one frame move three cells.
    input.next_frame();
    input.press(KEY_RIGHT);
    input.press(KEY_RIGHT);
    input.press(KEY_RIGHT);
    frame();
    EXPECT_EQ(panel->cursor(), (Point{2, 0}));
}

TEST_F(PuzzlePanelTest, KeyStrokesPaintAlongTheCursorAndStopAtTheEdges) {
    make_panel(6, 4, false);
    tap(KEY_DOWN); // shows the cursor at (0, 0)
    tap(KEY_DOWN);
    input.next_frame();
    input.press(KEY_SPACE);
    frame();
    EXPECT_TRUE(panel->stroke_in_progress());
    tap(KEY_LEFT);
    EXPECT_EQ(panel->cursor(), (Point{0, 1})) << "no wrapping during a key stroke";
    tap(KEY_RIGHT);
    tap(KEY_RIGHT);
    input.next_frame();
    input.release(KEY_SPACE);
    frame();
    EXPECT_FALSE(panel->stroke_in_progress());
    EXPECT_EQ(picture(), (Picture{"......", "###...", "......", "......"}));

    // A stroke from a filled cell clears filled cells only; Delete starts it as well.
    tap(KEY_LEFT);
    tap(KEY_LEFT);
    input.next_frame();
    input.press(KEY_DELETE);
    frame();
    tap(KEY_RIGHT);
    tap(KEY_RIGHT);
    tap(KEY_RIGHT);
    input.next_frame();
    input.release(KEY_DELETE);
    frame();
    EXPECT_EQ(picture(), (Picture{"......", "......", "......", "......"}));

    // Backspace on an unknown cell blanks it.
    tap(KEY_BACKSPACE);
    EXPECT_EQ(picture(), (Picture{"......", "...x..", "......", "......"}));
}

TEST_F(PuzzlePanelTest, InsertStrokeLastsUntilAReleaseKey) {
    make_panel(6, 1, false);
    tap(KEY_RIGHT);
    tap(KEY_INSERT); // pressed and let go again: Insert is no release key
    EXPECT_TRUE(panel->stroke_in_progress());
    tap(KEY_RIGHT);
    tap(KEY_RIGHT);
    tap(KEY_LEFT_CTRL);
    EXPECT_FALSE(panel->stroke_in_progress());
    tap(KEY_RIGHT);
    EXPECT_EQ(picture(), Picture{"###..."});
}

TEST_F(PuzzlePanelTest, KeysDoNothingBeforeTheCursorIsShown) {
    make_panel(3, 1, false);
    tap(KEY_SPACE);
    EXPECT_FALSE(panel->stroke_in_progress());
    EXPECT_EQ(picture(), Picture{"..."});
}

TEST_F(PuzzlePanelTest, ShapeToolsPreviewAndCommitOnRelease) {
    make_panel(6, 4, true);
    panel->set_tool(TOOL_LINE);
    const std::size_t entries = panel->history_size();
    press_at(0, 0);
    move_to(4, 2);
    EXPECT_EQ(picture(), (Picture{"......", "......", "......", "......"}))
        << "the puzzle is not changed before the release";
    renderer.reset();
    panel->draw(renderer);
    for (const Point& cell : rasterize_line({0, 0}, {4, 2})) {
        bool previewed = false;
        for (const DrawCall& call : renderer.of_kind(DrawCall::FILL_RECT)) {
            previewed =
                previewed || (call.rect == cell_square(cell.x, cell.y) && call.color == ink);
        }
        EXPECT_TRUE(previewed) << cell.x << ", " << cell.y;
    }
    release();
    EXPECT_EQ(picture(), (Picture{"#.....", ".##...", "...##.", "......"}));
    idle();
    EXPECT_EQ(panel->history_size(), entries + 1) << "the whole shape is one undo step";

    // The right button draws the shape as unknown cells.
    set_picture({"######", "######", "######", "######"});
    panel->set_tool(TOOL_RECTANGLE);
    drag({{1, 0}, {4, 2}}, MOUSE_RIGHT);
    EXPECT_EQ(picture(), (Picture{"#....#", "#.##.#", "#....#", "######"}));
}

TEST_F(PuzzlePanelTest, ShapesDraggedBeyondTheGridAreClipped) {
    make_panel(4, 3, true);
    panel->set_tool(TOOL_ELLIPSE);
    press_at(0, 0);
    input.next_frame();
    input.move_mouse(panel->grid_left() + 7 * 33 + 10, panel->grid_top() + 2 * 33 + 10);
    frame();
    EXPECT_NO_THROW(panel->draw(renderer));
    release();
    // The ellipse from (0, 0) to (7, 2), of which only the columns 0 to 3 are in the grid.
    EXPECT_EQ(picture(), (Picture{"..##", "##..", "..##"}));
}

TEST_F(PuzzlePanelTest, KeyboardShapesEndWithTheirStrokeOnly) {
    make_panel(5, 5, true);
    panel->set_tool(TOOL_ELLIPSE);
    tap(KEY_RIGHT); // show the cursor at (0, 0)
    input.next_frame();
    input.press(KEY_SPACE);
    frame();
    for (int i = 0; i < 4; ++i) {
        tap(KEY_RIGHT);
        tap(KEY_DOWN);
    }
    EXPECT_EQ(picture()[0], ".....");
    input.next_frame();
    input.release(KEY_SPACE);
    frame();
    const Picture ellipse{".###.", "#...#", "#...#", "#...#", ".###."};
    EXPECT_EQ(picture(), ellipse);

    // Ctrl+Z and letting go of Ctrl must not draw the last shape again.
    idle();
    ctrl_tap(KEY_Z);
    idle();
    EXPECT_EQ(picture(), (Picture{".....", ".....", ".....", ".....", "....."}));
    ctrl_tap(KEY_Y);
    EXPECT_EQ(picture(), ellipse) << "the redo step survived the Ctrl release";
}

TEST_F(PuzzlePanelTest, FloodFillChangesExactlyTheConnectedRegion) {
    const Color other{0, 0, 255};
    const struct {
        Picture start;
        Point seed;
        MouseButton button;
        Picture expected;
    } cases[] = {
        // Unknown region bounded by filled cells; the diagonal gap does not connect.
        {{"..#..", "..#..", "##.#.", "....."},
         {0, 0},
         MOUSE_LEFT,
         {"###..", "###..", "##.#.", "....."}},
        // Clearing a filled region leaves the unconnected filled cell.
        {{"##...", "#..#.", "....."}, {0, 1}, MOUSE_RIGHT, {".....", "...#.", "....."}},
        // Blank regions can be filled or cleared.
        {{"xx#..", "x.#.."}, {1, 0}, MOUSE_LEFT, {"###..", "#.#.."}},
        {{"xx#..", "x.#.."}, {0, 1}, MOUSE_RIGHT, {"..#..", "..#.."}},
        // Unknown cells made unknown: nothing to do.
        {{"..#..", "..#.."}, {0, 0}, MOUSE_RIGHT, {"..#..", "..#.."}},
    };
    for (const auto& c : cases) {
        make_panel(static_cast<int>(c.start[0].size()), static_cast<int>(c.start.size()), true);
        set_picture(c.start);
        idle();
        panel->set_tool(TOOL_FLOOD_FILL);
        press_at(c.seed.x, c.seed.y, c.button);
        release(c.button);
        EXPECT_EQ(picture(), c.expected) << c.start[0] << " from " << c.seed.x << ", " << c.seed.y;
    }

    // A filled region of one colour: the left button repaints it, unless it is already
    // in the draw colour, and the right button clears only that colour.
    make_panel(4, 2, true);
    set_picture({"##..", "#..."});
    puzzle.set_filled(2, 0, other);
    puzzle.set_filled(1, 1, other);
    idle();
    panel->set_tool(TOOL_FLOOD_FILL);
    const std::size_t entries = panel->history_size();
    press_at(0, 0);
    release();
    idle();
    EXPECT_EQ(panel->history_size(), entries) << "already in the draw colour";
    press_at(0, 0, MOUSE_RIGHT);
    release(MOUSE_RIGHT);
    EXPECT_EQ(picture(), (Picture{"..#.", ".#.."}));
    panel->set_draw_color(Color{0, 176, 0});
    press_at(2, 0);
    release();
    EXPECT_EQ(puzzle.grid.at(2, 0).color, (Color{0, 176, 0}));
    EXPECT_EQ(puzzle.grid.at(1, 1).color, other) << "only 4-connected cells";
}

TEST_F(PuzzlePanelTest, KeyboardFloodFillStartsAtTheCursor) {
    make_panel(3, 2, true);
    set_picture({".#.", ".#."});
    idle();
    panel->set_tool(TOOL_FLOOD_FILL);
    tap(KEY_RIGHT);
    tap(KEY_RETURN);
    EXPECT_EQ(picture(), (Picture{"##.", "##."}));
}

TEST_F(PuzzlePanelTest, UndoAndRedoWholeStrokes) {
    make_panel(10, 10, true);
    EXPECT_EQ(panel->history_size(), 1u);
    EXPECT_FALSE(panel->is_modified());
    std::vector<Point> twenty = row_cells(0, 0, 9);
    for (const Point& cell : row_cells(1, 0, 9)) {
        twenty.push_back({9 - cell.x, 1});
    }
    drag(twenty);
    idle();
    EXPECT_TRUE(panel->is_modified());
    EXPECT_EQ(panel->history_size(), 2u);
    const Picture drawn = picture();

    ctrl_tap(KEY_Z);
    EXPECT_EQ(picture(), Picture(10, ".........."));
    ctrl_tap(KEY_Z);
    EXPECT_EQ(picture(), Picture(10, "..........")) << "nothing before the first snapshot";
    EXPECT_EQ(panel->history_position(), 0u);
    ctrl_tap(KEY_Y);
    EXPECT_EQ(picture(), drawn);
    ctrl_tap(KEY_Y);
    EXPECT_EQ(picture(), drawn) << "nothing after the last entry";

    // A new stroke after an undo discards the redo entries.
    panel->undo();
    idle();
    drag({{5, 5}});
    idle();
    EXPECT_EQ(panel->history_size(), 2u);
    panel->redo();
    idle();
    EXPECT_EQ(state(0, 0), CellState::UNKNOWN);
    EXPECT_EQ(state(5, 5), CellState::FILLED);
}

TEST_F(PuzzlePanelTest, HistoryKeepsTheNewest64States) {
    make_panel(10, 10, true);
    for (int change = 0; change < 70; ++change) {
        puzzle.set_filled(change % 10, change / 10, ink);
        panel->mark_changed();
        idle();
    }
    EXPECT_EQ(panel->history_size(), 64u);
    for (int i = 0; i < 100; ++i) {
        panel->undo();
    }
    // 71 states were recorded (the start and 70 changes); the oldest reachable has 7 cells.
    int filled = 0;
    for (const Cell& cell : puzzle.grid.cells) {
        filled += cell.is_filled();
    }
    EXPECT_EQ(filled, 7);
}

TEST_F(PuzzlePanelTest, ClearingTheHistoryRecordsTheCellsAgainAsUnmodified) {
    make_panel(4, 4, true);
    drag({{1, 1}});
    idle();
    ASSERT_TRUE(panel->is_modified());
    panel->clear_modified();
    EXPECT_FALSE(panel->is_modified());
    panel->clear_history();
    idle();
    EXPECT_EQ(panel->history_size(), 1u);
    EXPECT_FALSE(panel->is_modified());
    panel->undo();
    EXPECT_EQ(state(1, 1), CellState::FILLED);
}

TEST_F(PuzzlePanelTest, UndoingAResizeAdaptsWithoutANewStep) {
    make_panel(10, 10, true);
    int resizes = 0;
    panel->on_resize = [&] { ++resizes; };
    puzzle.resize(5, 4);
    panel->mark_changed();
    idle();
    EXPECT_EQ(resizes, 1);
    ASSERT_EQ(panel->history_size(), 2u);

    panel->undo();
    EXPECT_EQ(resizes, 2);
    EXPECT_EQ(puzzle.width(), 10);
    EXPECT_EQ(panel->width, 2 * (10 * 33 + 1) + panel->grid_left() - panel->x);
    idle();
    EXPECT_EQ(panel->history_size(), 2u);
    EXPECT_EQ(panel->history_position(), 0u);
    panel->redo();
    EXPECT_EQ(resizes, 3);
    EXPECT_EQ(puzzle.width(), 5);
}

TEST_F(PuzzlePanelTest, HintsShowLinesWhereADeductionChangesSomething) {
    make_play_panel({"#####", ".....", ".....", "....#", "....."});
    panel->toggle_hints();
    // Row 0 can be completed and the empty rows blanked; a single 1 or the clue 1, 1 of
    // column 4 in five unknown cells reveals nothing.
    EXPECT_EQ(panel->hinted_rows(), (std::set<int>{0, 1, 2, 4}));
    EXPECT_TRUE(panel->hinted_columns().empty());
    renderer.reset();
    panel->draw(renderer);
    std::vector<Rect> markers;
    for (const DrawCall& call : renderer.of_kind(DrawCall::COPY)) {
        if (call.rect == Rect{32, 32, 32, 32}) {
            markers.push_back(call.destination);
        }
    }
    EXPECT_EQ(markers.size(), 4u);
    EXPECT_EQ(markers[0], (Rect{panel->grid_left() - 32, panel->grid_top(), 32, 32}));

    panel->toggle_hints();
    EXPECT_TRUE(panel->hinted_rows().empty());

    // A line that contradicts its clues gets no mark; marks go with the next change.
    puzzle.set_blank(2, 0);
    panel->toggle_hints();
    EXPECT_FALSE(panel->hinted_rows().count(0));
    EXPECT_TRUE(panel->hinted_rows().count(1));
    idle();
    tap(KEY_RIGHT);
    tap(KEY_SPACE);
    EXPECT_FALSE(panel->hinted_rows().empty()) << "recorded at the next idle update";
    idle();
    EXPECT_TRUE(panel->hinted_rows().empty());
}

TEST_F(PuzzlePanelTest, PlayStrokesCheckTheLinesOnceTheStrokeEnds) {
    make_play_panel({"###", "...", "..."});
    press_at(0, 0);
    move_to(2, 0);
    EXPECT_FALSE(puzzle.solved_rows.count(0)) << "lines wait for the stroke to end";
    release();
    idle();
    EXPECT_TRUE(puzzle.solved_rows.count(0));
    EXPECT_EQ(puzzle.row_clues[0][0].state, ClueState::SATISFIED);
}

} // namespace

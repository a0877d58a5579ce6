// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/color_palette.hpp"
#include "model/palette_editing.hpp"
#include "model/puzzle.hpp"
#include "play/controller_script.hpp"
#include "play/puzzle_controller.hpp"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace controller_script;

// One scripted run on an editor puzzle (or a puzzle played towards `cells` as its solution).
struct StrokeCase {
    const char* what;
    // Also picks the drawing colour: Driver draws in ink when editing and in black when playing.
    bool edit_mode;
    // The cells at the start, one string per row: '.' unknown, 'x' blank, '#' filled.
    Picture cells;
    DrawingTool tool;
    std::vector<Step> steps;
    // The whole grid after the last step, so a cell that should have been left alone counts as
    // much as a painted one.
    Picture expected;
};

// A stroke along one row with a frame for each cell: drag_row(0, 0, 7) gives a press at column 0,
// seven moves and a release. The drag may run either way, but from and to must differ, because the
// first move already goes one column away from the start.
std::vector<Step> drag_row(int row, int from, int to, bool fill = true) {
    std::vector<Step> steps{press(from, row, fill)};
    // The loop has no condition of its own. It ends after the move onto the last column has been
    // added, so that column is part of the drag.
    for (int column = from + (to > from ? 1 : -1);; column += to > from ? 1 : -1) {
        steps.push_back(move(column, row));
        if (column == to) {
            break;
        }
    }
    steps.push_back(release(fill));
    return steps;
}

// The tables run strokes from the mouse and the keyboard through the same Driver. In the key
// scripts the first arrow only brings up the cursor at (0, 0): the keyboard ellipse covers all
// five columns although an arrow to the right comes before its key. A first Ctrl+arrow moves at
// once, from the filled column 0 to the unknown column 1.
TEST(PuzzleControllerTest, ScriptedStrokesChangeTheExpectedCells) {
    // The cell under the press decides the whole stroke: which kind of cell it changes and into
    // what. From an unknown cell the left button turns "..#x.#x." into "###x##x#", changing
    // columns 0, 1, 4 and 7 and passing over the rest. From a filled or blank cell a stroke clears
    // cells of that kind. A jump from (0, 0) to (5, 2) is filled in as (1, 1), (2, 2) and then
    // straight along row 2.
    const std::vector<StrokeCase> cases = {
        {"a left drag from an unknown cell fills only unknown cells",
         true,
         {"..#x.#x."},
         TOOL_PENCIL,
         drag_row(0, 0, 7),
         {"###x##x#"}},
        {"a right drag from an unknown cell blanks only unknown cells",
         true,
         {"..#x.#x."},
         TOOL_PENCIL,
         drag_row(0, 0, 7, false),
         {"xx#xx#xx"}},
        {"a drag from a filled cell clears filled cells, either button",
         true,
         {"#.#x.#x."},
         TOOL_PENCIL,
         drag_row(0, 0, 7, false),
         {"...x..x."}},
        {"a drag from a blank cell clears blank cells",
         true,
         {"x.#x.#x."},
         TOOL_PENCIL,
         drag_row(0, 0, 7),
         {"..#..#.."}},
        {"edit mode paints a diagonal without a lock",
         true,
         {".....", ".....", "....."},
         TOOL_PENCIL,
         {press(0, 0), move(1, 1), move(2, 2), release()},
         {"#....", ".#...", "..#.."}},
        {"a fast jump leaves no gap, diagonal steps first",
         true,
         {"......", "......", "......"},
         TOOL_PENCIL,
         {press(0, 0), move(5, 2), release()},
         {"#.....", ".#....", "..####"}},
        {"a press after a fast move does not paint the pointer's way",
         true,
         {"......"},
         TOOL_PENCIL,
         {move(0, 0), press(4, 0), release()},
         {"....#."}},
        {"a key stroke paints along the cursor and stops at the edge",
         true,
         {"......", "......"},
         TOOL_PENCIL,
         {arrow(0, 1), arrow(0, 1), key_down(), arrow(-1, 0), arrow(1, 0, 2), key_up()},
         {"......", "###..."}},
        {"without a key stroke the cursor stops at the edges too",
         true,
         {"...", "..."},
         TOOL_PENCIL,
         {arrow(1, 0), arrow(-1, 0), arrow(0, -1), key_down(false), key_up(false), arrow(1, 0, 5),
          arrow(0, 1, 5), key_down(false), key_up(false)},
         {"x..", "..x"}},
        {"a key stroke held through End and Home paints the whole row",
         true,
         {"......", "......"},
         TOOL_PENCIL,
         {arrow(1, 0), arrow(0, 1), arrow(1, 0), key_down(), row_end(1), row_end(-1), key_up()},
         {"......", "######"}},
        {"a key stroke held through Ctrl+arrow jumps paints the cells passed",
         true,
         {"#.x..", "....."},
         TOOL_PENCIL,
         {jump(1, 0), key_down(false), jump(1, 0), jump(1, 0), key_up(false)},
         {"#xxxx", "....."}},
        {"keys do nothing before the cursor is shown",
         true,
         {"..."},
         TOOL_PENCIL,
         {key_down(), key_up()},
         {"..."}},
        {"the line tool commits on release",
         true,
         {"......", "......", "......"},
         TOOL_LINE,
         {press(0, 0), move(4, 2), release()},
         {"#.....", ".##...", "...##."}},
        {"the right button draws a rectangle of unknown cells",
         true,
         {"######", "######", "######"},
         TOOL_RECTANGLE,
         {press(1, 0, false), move(4, 2), release(false)},
         {"#....#", "#.##.#", "#....#"}},
        {"a keyboard ellipse is drawn when its stroke ends",
         true,
         {".....", ".....", ".....", ".....", "....."},
         TOOL_ELLIPSE,
         {arrow(1, 0), key_down(), arrow(1, 0, 4), arrow(0, 1, 4), key_up()},
         {".###.", "#...#", "#...#", "#...#", ".###."}},
        {"flood fill fills the 4-connected unknown region",
         true,
         {"..#..", "..#..", "##.#.", "....."},
         TOOL_FLOOD_FILL,
         {press(0, 0), release()},
         {"###..", "###..", "##.#.", "....."}},
        {"flood fill clears a filled region, leaving unconnected cells",
         true,
         {"##...", "#..#.", "....."},
         TOOL_FLOOD_FILL,
         {press(0, 1, false), release(false)},
         {".....", "...#.", "....."}},
        {"flood fill fills a blank region",
         true,
         {"xx#..", "x.#.."},
         TOOL_FLOOD_FILL,
         {press(1, 0), release()},
         {"###..", "#.#.."}},
        {"flood fill making unknown cells unknown does nothing",
         true,
         {"..#..", "..#.."},
         TOOL_FLOOD_FILL,
         {press(0, 0, false), release(false)},
         {"..#..", "..#.."}},
        {"keyboard flood fill starts at the cursor",
         true,
         {".#.", ".#."},
         TOOL_FLOOD_FILL,
         {arrow(1, 0), key_down(), key_up()},
         {"##.", "##."}},
        {"one undo takes back a whole stroke, redo brings it back",
         true,
         {"....", "...."},
         TOOL_PENCIL,
         {press(0, 0), move(3, 0), move(3, 1), release(), idle(), undo(), idle()},
         {"....", "...."}},
        {"undo at the first state does nothing, redo restores",
         true,
         {"...."},
         TOOL_PENCIL,
         {press(1, 0), release(), idle(), undo(), undo(), redo(), redo()},
         {".#.."}},
        {"a new stroke after an undo discards the redo",
         true,
         {"...."},
         TOOL_PENCIL,
         {press(0, 0), release(), idle(), undo(), idle(), press(3, 0), release(), idle(), redo()},
         {"...#"}},
    };
    for (const StrokeCase& c : cases) {
        // Driver::frame calls advance before it carries out its step, so what a step changes is
        // picked up by the advance of the next frame. That is why the scripts put idle() after a
        // release or an undo.
        Driver driver(editor_puzzle(c.cells), c.edit_mode, c.tool);
        driver.run(c.steps);
        EXPECT_EQ(driver.picture(), c.expected) << c.what;
        // A stroke left open would go on painting with later moves, even where the picture happens
        // to be right.
        EXPECT_FALSE(driver.controller.stroke_in_progress()) << c.what;
    }
}

// Cells in ink ('#') and black ('b') in play, where the drawing colour is black: the row's
// colours after the steps.
TEST(PuzzleControllerTest, FillingACellOfAnotherColourRepaintsIt) {
    // Runs the steps in play mode on a single row and returns the row as text, in which ink and
    // black can be told apart.
    const auto colours_after = [](const std::string& row, const std::vector<Step>& steps) {
        Driver driver(editor_puzzle({row}), false);
        for (int x = 0; x < static_cast<int>(row.size()); ++x) {
            if (row[x] == 'b') {
                // Set directly on the puzzle, after Driver's first frame has already recorded the
                // row without these black cells.
                driver.puzzle.set_filled(x, 0, colors::black);
            }
        }
        // Gives the controller one frame with the black cells in place before the script begins.
        driver.controller.advance(16);
        driver.run(steps);
        std::string shown;
        for (int x = 0; x < static_cast<int>(row.size()); ++x) {
            const Cell& cell = driver.puzzle.grid.at(x, 0);
            // The order of the tests matters: blank and unknown cells are sorted out first, so the
            // colour is looked at for filled cells alone. A filled cell that isn't ink counts as
            // 'b'.
            shown += cell.is_blank()     ? 'x'
                     : !cell.is_filled() ? '.'
                     : cell.color == ink ? '#'
                                         : 'b';
        }
        return shown;
    };
    struct Case {
        const char* what;
        const char* row;
        std::vector<Step> steps;
        const char* expected;
    };
    // Pressing on a filled cell clears it when it already has the drawing colour, and repaints it
    // otherwise. A repainting stroke treats unknown cells and other colours alike but leaves
    // blanks, so "#.bx#" becomes "bbbxb". Once a stroke clears, it takes filled cells of either
    // colour: "b#" ends as "..".
    const Case cases[] = {
        {"a click on another colour repaints it", "#.", {press(0, 0), release()}, "b."},
        {"the stroke paints other colours and unknown cells, not blanks", "#.bx#",
         drag_row(0, 0, 4), "bbbxb"},
        {"a stroke from an unknown cell paints over other colours too", ".#x#", drag_row(0, 0, 3),
         "bbxb"},
        {"a click with the cell's own colour still clears", "b#", drag_row(0, 0, 1), ".."},
        {"the right button clears any colour", "#b", drag_row(0, 0, 1, false), ".."},
        {"a fill key repaints", "#.", {arrow(1, 0), key_down(), key_up()}, "b."},
        {"the repaint is one undo step",
         "##",
         {press(0, 0), move(1, 0), release(), idle(), undo()},
         "##"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(colours_after(c.row, c.steps), c.expected) << c.what;
    }
}

TEST(PuzzleControllerTest, ShapesArePreviewedAndDraggedBeyondTheGridAreClipped) {
    Driver driver(editor_puzzle({"....", "....", "...."}), true, TOOL_ELLIPSE);
    driver.run({press(0, 0)});
    // Called directly because Driver passes the same cell as first and third argument. Here the
    // pointer is at column 7 of a grid four cells wide: the first argument is the nearest cell
    // inside, the third the place beyond the edge.
    driver.controller.continue_mouse_stroke({3, 2}, {0, 0}, {7, 2}, 16, false);
    EXPECT_EQ(driver.picture(), (Picture{"....", "....", "...."})) << "nothing before release";
    // A set, so that the order of the preview's cells and any repeated cell make no difference.
    std::set<std::pair<int, int>> preview;
    for (const GridPoint& cell : driver.controller.shape_preview()) {
        preview.insert({cell.x, cell.y});
    }
    // The ellipse is laid out over the full 8 by 3 cells from (0, 0) to (7, 2) and then cut off
    // after column 3. That leaves its left half, open to the right. Fitted into the grid first, it
    // would be a closed 4 by 3 ellipse.
    EXPECT_EQ(preview,
              (std::set<std::pair<int, int>>{{2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 2}, {3, 2}}));
    // The two bytes are the multiplication sign in UTF-8. The literal is split before the 3
    // because a hexadecimal escape takes in every hexadecimal digit that follows it.
    EXPECT_EQ(driver.controller.stroke_measure(), "4\xC3\x97"
                                                  "3")
        << "clamped into the grid";
    // The release draws the cells that were previewed, and the idle frame lets the controller
    // record them.
    driver.run({release(), idle()});
    EXPECT_EQ(driver.picture(), (Picture{"..##", "##..", "..##"}));
    EXPECT_EQ(driver.controller.history().size(), 2u) << "the whole shape is one undo step";
}

// In play a stroke keeps to the column or row it set out along, so a pointer drifting sideways
// paints no stray cells. Resting on a cell beside the line lets the stroke turn.
TEST(PuzzleControllerTest, PlayStrokesLockToTheirFirstAxisUntilTheyRestNextToIt) {
    Driver driver(play_puzzle(Picture(10, std::string(10, '#'))), false);
    // The move to (3, 8) locks the stroke to column 3. The pointer then goes to (6, 9), but only
    // its row counts, so the cursor ends at (3, 9) and rows 5 to 9 make a length of 5.
    driver.run({press(3, 5), move(3, 8), move(6, 9)});
    EXPECT_EQ(driver.controller.cursor(), (GridPoint{3, 9}));
    EXPECT_EQ(driver.controller.stroke_measure(), "5");
    // Now the pointer is directly beside the cursor. Five idle frames of 16 ms make 80 ms, which
    // is still too short.
    driver.run({move(4, 9), idle(16), idle(16), idle(16), idle(16), idle(16)});
    EXPECT_EQ(driver.puzzle.grid.at(4, 9).state, CellState::UNKNOWN) << "80 ms of rest";
    // The sixth idle frame brings the rest to 96 ms, and the cell under the pointer is painted
    // without any further move.
    driver.run({idle(16)});
    EXPECT_EQ(driver.puzzle.grid.at(4, 9).state, CellState::FILLED) << "96 ms release the lock";
    driver.run({release()});
    const Picture expected{"..........", "..........", "..........", "..........", "..........",
                           "...#......", "...#......", "...#......", "...#......", "...##....."};
    EXPECT_EQ(driver.picture(), expected);
}

// A straight line counts its longer side: from (0, 0) to (4, 2) it is 5 cells. A rectangle gives
// width by height whichever corner the drag began at, so from (4, 3) back to (1, 1) it is 4 by 3.
// Flood fill has no measure, and neither has a stroke that has ended.
TEST(PuzzleControllerTest, StrokeMeasureGivesLengthOrWidthByHeight) {
    const struct {
        DrawingTool tool;
        std::vector<Step> steps;
        std::string expected;
    } cases[] = {
        {TOOL_PENCIL, {press(1, 1), move(4, 1)}, "4"},
        {TOOL_LINE, {press(0, 0), move(4, 2)}, "5"},
        {TOOL_RECTANGLE,
         {press(4, 3), move(1, 1)},
         "4\xC3\x97"
         "3"},
        {TOOL_FLOOD_FILL, {press(0, 0)}, ""},
        {TOOL_PENCIL, {press(0, 0), release()}, ""},
    };
    for (const auto& c : cases) {
        Driver driver(editor_puzzle(Picture(5, ".....")), true, c.tool);
        driver.run(c.steps);
        EXPECT_EQ(driver.controller.stroke_measure(), c.expected) << c.tool;
    }
}

TEST(PuzzleControllerTest, HistoryKeepsTheNewest64StatesAndTracksModification) {
    Puzzle start = editor_puzzle(Picture(10, ".........."));
    Driver driver(std::move(start), true);
    EXPECT_FALSE(driver.controller.is_modified());
    for (int change = 0; change < 70; ++change) {
        // Each change fills the next cell in reading order, change 23 being column 3 of row 2. The
        // number of filled cells therefore tells which recorded state is showing.
        driver.puzzle.set_filled(change % 10, change / 10, ink);
        // The cell was set on the puzzle itself and not by a stroke, so the controller has to be
        // told. The idle frame then records each change as a state of its own.
        driver.controller.mark_changed();
        driver.run({idle()});
    }
    EXPECT_TRUE(driver.controller.is_modified());
    EXPECT_EQ(driver.controller.history().size(), 64u);
    // With 64 states there are 63 steps back. The further calls must stay at the oldest state and
    // do no harm.
    for (int i = 0; i < 100; ++i) {
        driver.controller.undo();
    }
    // 71 states were recorded (the start and 70 changes); the oldest reachable has 7 cells.
    int filled = 0;
    for (const Cell& cell : driver.puzzle.grid.cells()) {
        // is_filled adds 1 for a filled cell and 0 for any other.
        filled += cell.is_filled();
    }
    EXPECT_EQ(filled, 7);

    // With the history empty, the next frame records the present cells as a new first state. That
    // must not set the modified flag again.
    driver.controller.clear_modified();
    driver.controller.clear_history();
    driver.run({idle()});
    EXPECT_EQ(driver.controller.history().size(), 1u);
    EXPECT_FALSE(driver.controller.is_modified()) << "the first state is no modification";
}

// The known cells play their animation once when the puzzle opens (a new puzzle needs no
// frames for it); a cell changed later plays it again for settled_age ms, whether others
// still play theirs or not, and once all have settled the controller needs no more frames.
// Animations made ahead (on the thread that read the puzzle) start the cells where they
// have them; ones made for a grid of another size are made again for the puzzle's.
TEST(PuzzleControllerTest, AnimationsMadeAheadAreTakenWhenTheyFitTheGrid) {
    Puzzle puzzle(default_palette());
    puzzle.resize(3, 2);
    // Cell (2, 1) in a grid three wide has index 1 * 3 + 2 = 5, the index used for the ages below.
    puzzle.set_filled(2, 1, colors::black);
    PuzzleGrid other_size(2, 2);
    struct Case {
        const char* name;
        CellAnimations start;
        // Tells which animations were used: 50 + 40 when the given ages were taken, 40 when they
        // were made again from 0.
        int expected_age_of_filled_cell;
    };
    CellAnimations half_played = CellAnimations::starting(puzzle.grid);
    // An age that freshly made animations would not have, so it can be recognised after the frame.
    half_played.ages[5] = 50;
    const Case cases[] = {
        {"made for the grid", half_played, 50 + 40},
        {"made for another size", CellAnimations::starting(other_size), 40},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        PuzzleController controller(&puzzle, test.start);
        controller.advance(40);
        EXPECT_EQ(controller.cell_age(5), test.expected_age_of_filled_cell);
        // An unknown cell has nothing to play when the puzzle opens and counts as settled from the
        // start.
        EXPECT_GE(controller.cell_age(0), PuzzleController::settled_age);
        // The state the cell is shown changing from. On opening, a filled cell comes out of an
        // unknown one.
        EXPECT_EQ(controller.previous_state(5), CellState::UNKNOWN);
    }
}

TEST(PuzzleControllerTest, ChangedCellsPlayTheirAnimationUntilTheySettle) {
    // The times below rely on this lying above 70 and at most 100: a cell aged 70 must still be
    // playing, and one aged 70 + 30 must be done.
    constexpr int settled = PuzzleController::settled_age;
    Puzzle puzzle(default_palette());
    puzzle.resize(3, 2);
    puzzle.update_lines(true);
    {
        // All cells are unknown here, so a single frame is enough to see that nothing plays.
        PuzzleController fresh(&puzzle);
        fresh.advance(16);
        EXPECT_FALSE(fresh.needs_every_frame());
    }
    puzzle.set_filled(2, 1, colors::black);
    PuzzleController controller(&puzzle);
    // A whole key stroke on one cell with no frame in between, so the cell's age can be read
    // before any time has passed.
    const auto tap_cell = [&](int column, int row) {
        controller.point_at({column, row});
        controller.begin_key_stroke(true);
        controller.end_key_stroke(true);
    };
    const std::size_t first = 0;
    const std::size_t last = 5;
    controller.advance(40);
    EXPECT_EQ(controller.cell_age(last), 40) << "the filled cell plays its first animation";
    EXPECT_GE(controller.cell_age(1), settled);
    tap_cell(0, 0);
    EXPECT_EQ(controller.cell_age(first), 0);
    // The filled cell reaches 40 + 70 = 110 and has settled, while the tapped one is at 70. Each
    // cell keeps its own time, and the one still playing is enough to ask for more frames.
    controller.advance(70);
    EXPECT_GE(controller.cell_age(last), settled);
    EXPECT_EQ(controller.cell_age(first), 70) << "changed while another played its first";
    EXPECT_TRUE(controller.needs_every_frame());
    controller.advance(30);
    EXPECT_GE(controller.cell_age(first), settled);
    EXPECT_FALSE(controller.needs_every_frame());

    tap_cell(2, 1);
    controller.advance(30);
    EXPECT_EQ(controller.cell_age(last), 30);
    // The second tap comes at age 30. The age must go back to 0 at once, or the new change would
    // start in the middle of the animation.
    tap_cell(2, 1);
    EXPECT_EQ(controller.cell_age(last), 0) << "changed again while it plays";
    // One millisecond short of the end the cell still asks for frames. The next advance brings it
    // to exactly settled_age, which already counts as settled.
    controller.advance(settled - 1);
    EXPECT_EQ(controller.cell_age(last), settled - 1);
    EXPECT_GE(controller.cell_age(first), settled) << "a settled cell stays settled";
    EXPECT_TRUE(controller.needs_every_frame());
    controller.advance(1);
    EXPECT_FALSE(controller.needs_every_frame());

    // Cell (0, 1) has index 3 while the grid is three wide. After the resize to 2 by 2, index 3 is
    // cell (1, 1), and that is where the running age is found.
    tap_cell(0, 1);
    puzzle.resize(2, 2);
    controller.advance(10);
    EXPECT_EQ(controller.cell_age(3), 10) << "a new size keeps the ages by index";
    controller.advance(settled);
    EXPECT_FALSE(controller.needs_every_frame());
}

TEST(PuzzleControllerTest, UndoingAResizeAdaptsWithoutANewStep) {
    Driver driver(editor_puzzle(Picture(10, "..........")), true);
    int resizes = 0;
    // Counts the calls, to show that an undone resize is announced just like one made by hand.
    driver.controller.on_resize = [&] { ++resizes; };
    driver.puzzle.resize(5, 4);
    driver.controller.mark_changed();
    // The frame notices the new size, calls on_resize and records the second state.
    driver.run({idle()});
    EXPECT_EQ(resizes, 1);
    ASSERT_EQ(driver.controller.history().size(), 2u);
    // Undo brings back ten columns, and the idle frame must adapt to them without taking the new
    // size for an edit. The history keeps both states and only its position moves to 0, so redo
    // still has somewhere to go.
    driver.run({undo(), idle()});
    EXPECT_EQ(resizes, 2);
    EXPECT_EQ(driver.puzzle.width(), 10);
    EXPECT_EQ(driver.controller.history().size(), 2u);
    EXPECT_EQ(driver.controller.history().position(), 0u);
    driver.run({redo()});
    EXPECT_EQ(driver.puzzle.width(), 5);
}

TEST(PuzzleControllerTest, EachColourChangeIsAnUndoStepWithItsCells) {
    Driver driver(editor_puzzle(Picture(4, "##..")), true);
    Puzzle& puzzle = driver.puzzle;
    // Kept as a starting value, since the checks below are about how far the revision rises and
    // not about its value.
    const uint64_t definition = driver.controller.definition_revision();
    const ColorPalette start = puzzle.palette;
    const GridSnapshot painted = puzzle.grid.snapshot();

    // Two changes made while the controller gets no frames (the colours box is open).
    add_palette_color(puzzle, Color{0, 128, 128}, "teal");
    // Records the state at once instead of in the next frame. Without this call between the two
    // edits they would end up in one undo step.
    driver.controller.record_change();
    const ColorPalette with_teal = puzzle.palette;
    // Taking ink out of the palette also turns the cells painted with it unknown, so this step
    // changes palette and cells together.
    remove_palette_color(puzzle, puzzle.palette.find_color(ink)->name);
    driver.controller.record_change();
    ASSERT_TRUE(puzzle.grid.at(0, 0).is_unknown());
    EXPECT_TRUE(driver.controller.is_modified());
    // The start, the palette with teal, and the palette without ink.
    EXPECT_EQ(driver.controller.history().size(), 3u);

    // The removal comes back with the cells that became background, then the addition goes.
    driver.run({undo(), idle()});
    EXPECT_EQ(puzzle.palette, with_teal);
    EXPECT_EQ(puzzle.grid.snapshot(), painted);
    // The clues come back with the cells, in the colour that was removed.
    EXPECT_EQ(puzzle.row_clues[0].front().color, ink);
    driver.run({undo(), idle()});
    EXPECT_EQ(puzzle.palette, start);
    // The two recorded edits left the revision alone, and the two undos raised it by one each.
    EXPECT_EQ(driver.controller.definition_revision(), definition + 2);
    driver.run({redo(), redo(), idle()});
    EXPECT_TRUE(puzzle.palette.contains("teal"));
    EXPECT_EQ(puzzle.palette.find_color(ink), nullptr);
    EXPECT_TRUE(puzzle.grid.at(0, 0).is_unknown());
    EXPECT_EQ(driver.controller.history().size(), 3u) << "undo and redo record nothing";
    // Nothing differs from the state showing, so no state is added. An added one would make the
    // next undo appear to do nothing.
    driver.controller.record_change();
    EXPECT_EQ(driver.controller.history().size(), 3u) << "an edit that changed nothing";

    // A move of a colour alone is a step too; undoing it changes no cell.
    move_palette_color(puzzle, "teal", 0);
    driver.controller.record_change();
    driver.run({undo(), idle()});
    EXPECT_NE(puzzle.palette.entry(0).name, "teal");
    // Two undos, two redos and the undo of the move make 5. Recording the move itself added
    // nothing.
    EXPECT_EQ(driver.controller.definition_revision(), definition + 5);
}

TEST(PuzzleControllerTest, HintMarksTheLineThatRevealsMostWithItsCells) {
    // Row 0 can be completed (5 cells); column 4 reveals nothing; empty rows reveal 5 blanks
    // each but come after the columns and row 0 in the search.
    Driver driver(play_puzzle({"#####", "#....", "#....", "#...#", "#...."}), false);
    // Row 0 and column 0 both have the clue 5 and would reveal five cells each. Columns are
    // searched first and a tie keeps the earlier line, so column 0 is marked.
    driver.run({hint()});
    EXPECT_EQ(driver.controller.hinted_columns(), (std::set<int>{0}));
    EXPECT_TRUE(driver.controller.hinted_rows().empty());
    EXPECT_EQ(driver.controller.hint_cells().size(), 5u) << "the line comes with its cells";
    driver.run({hint()});
    EXPECT_TRUE(driver.controller.hinted_columns().empty());
    EXPECT_TRUE(driver.controller.hint_cells().empty());

    // After column 0 is done, a row with most to reveal is chosen; the next change hides it.
    driver.run({press(0, 0), move(0, 4), release(), idle(), hint()});
    EXPECT_EQ(driver.controller.hinted_rows(), (std::set<int>{0}));
    driver.run({press(2, 2, false), release(false)});
    EXPECT_FALSE(driver.controller.hinted_rows().empty()) << "until the change is recorded";
    // The blank was set in the press frame, but the stroke was still open at the last advance.
    // This frame records the change and takes the hint away.
    driver.run({idle()});
    EXPECT_TRUE(driver.controller.hinted_rows().empty());
}

TEST(PuzzleControllerTest, HintPointsAtAContradictionFirst) {
    Driver driver(play_puzzle({"#.#", "...", "#.#"}), false);
    // Row 0 now holds a run of three against the clues 1 1 and is contradictory too. One line is
    // marked, and it is column 1 because columns come before rows in the search.
    driver.run({press(0, 0), move(2, 0), release(), idle(), hint()});
    EXPECT_EQ(driver.controller.hinted_columns(), (std::set<int>{1}))
        << "the empty column 1 holds a filled cell; row 1 would reveal more";
    EXPECT_TRUE(driver.controller.hinted_rows().empty());
    // No arrangement fits a contradictory line, so there are no cells to deduce from it.
    EXPECT_TRUE(driver.controller.hint_cells().empty()) << "no cells to show";
    driver.run({hint()});
    EXPECT_TRUE(driver.controller.hinted_columns().empty());
}

TEST(PuzzleControllerTest, ConflictsFollowTheCellsAndOnlyInPlay) {
    Driver driver(play_puzzle({"#.#.#", ".....", "....."}), false);
    EXPECT_FALSE(driver.controller.line_in_conflict(LineOrientation::ROW, 0));
    // The idle frame matters: the lines are checked again once the stroke is over and its cells
    // are picked up.
    driver.run({press(0, 0), move(2, 0), release(), idle()});
    EXPECT_TRUE(driver.controller.line_in_conflict(LineOrientation::ROW, 0))
        << "three filled side by side in a row of 1 1 1";
    // Column 0 has the clue 1 and one filled cell, which still fits.
    EXPECT_FALSE(driver.controller.line_in_conflict(LineOrientation::COLUMN, 0));
    EXPECT_TRUE(driver.controller.line_in_conflict(LineOrientation::COLUMN, 1))
        << "a filled cell in an empty column";
    // After an undo, too, a frame has to pass before the marks match the cells again.
    driver.run({undo(), idle()});
    EXPECT_FALSE(driver.controller.line_in_conflict(LineOrientation::ROW, 0));
    EXPECT_FALSE(driver.controller.line_in_conflict(LineOrientation::COLUMN, 1));
}

TEST(PuzzleControllerTest, AutoCrossBlanksTheRestOfSatisfiedLinesAsPartOfTheStroke) {
    Driver driver(play_puzzle({"##...", ".....", "#...."}), false);
    driver.controller.set_auto_cross(true);
    // The stroke touches row 0 and columns 0 and 1. Row 0 has its 2 and column 1 its 1, so their
    // other cells are crossed. Column 0 asks for 1 1 and has one block so far, so it stays open.
    driver.run({press(0, 0), move(1, 0), release(), idle()});
    EXPECT_EQ(driver.picture(), (Picture{"##xxx", ".x...", ".x..."}))
        << "row 0 and column 1 are satisfied; the empty columns were not touched";
    driver.run({undo(), idle()});
    EXPECT_EQ(driver.picture(), (Picture{".....", ".....", "....."})) << "one undo step";
    // Redo brings back the crosses along with the filled cells, as both are in the same recorded
    // state.
    driver.run({redo(), idle()});
    EXPECT_EQ(driver.picture(), (Picture{"##xxx", ".x...", ".x..."}));

    Driver off(play_puzzle({"##...", ".....", "#...."}), false);
    off.run({press(0, 0), move(1, 0), release(), idle()});
    EXPECT_EQ(off.picture(), (Picture{"##...", ".....", "....."})) << "off by default";
}

TEST(PuzzleControllerTest, MovesAppliedBetweenFramesAreOneStepAndCountAsStroked) {
    Driver driver(play_puzzle({"##...", ".....", "#...."}), false);
    driver.controller.set_auto_cross(true);
    // The four moves are applied with no frame in between, so the next advance finds them together
    // and records them as one change.
    driver.controller.apply(CellMove{{0, 0}, CellState::FILLED, colors::black});
    driver.controller.apply(CellMove{{1, 0}, CellState::FILLED, colors::black});
    // Column 5 lies just outside a grid five wide. The move is ignored and must not end up in
    // another row.
    driver.controller.apply(CellMove{{5, 0}, CellState::FILLED, colors::black}); // off the grid
    driver.controller.apply(CellMove{{4, 2}, CellState::BLANK, colors::black});
    // Column 4 has no filled cell in its solution, so the one blank move makes it a touched line
    // that is already satisfied, and the rest of it is crossed. Row 2 still lacks its block and
    // gets no crosses of its own.
    driver.run({idle()});
    EXPECT_EQ(driver.picture(), (Picture{"##xxx", ".x..x", ".x..x"}))
        << "auto-cross takes the moved lines as stroked: row 0, columns 1 and 4";
    // The age began at 0 when the move was applied, and one frame of 16 ms has passed since.
    EXPECT_EQ(driver.controller.cell_age(1), 16) << "the moved cells animate";
    driver.run({undo(), idle()});
    EXPECT_EQ(driver.picture(), (Picture{".....", ".....", "....."})) << "one undo step";
}

TEST(PuzzleControllerTest, MistakesAreCellsThatDifferFromTheSolution) {
    Puzzle solution = editor_puzzle({"#.", ".#"}, colors::black);
    Driver driver(play_puzzle({"#.", ".#"}), false);
    driver.controller.set_solution(solution.grid);
    // Two cells are filled and two blanked, one of each rightly and one wrongly, in separate
    // strokes.
    driver.run({press(0, 0), release(), press(1, 0), release(), press(0, 1, false), release(false),
                press(1, 1, false), release(false), idle()});
    EXPECT_FALSE(driver.controller.is_mistake(0, 0));
    EXPECT_TRUE(driver.controller.is_mistake(1, 0)) << "filled where the solution is empty";
    // The solution's empty cells are unknown and not blank, so the comparison has to be between
    // filled and not filled. Comparing the states directly would make this blank a mistake.
    EXPECT_FALSE(driver.controller.is_mistake(0, 1));
    EXPECT_TRUE(driver.controller.is_mistake(1, 1)) << "blank where the solution is filled";
    // Without a solution there is nothing to differ from, so the mark goes although the cells are
    // unchanged.
    driver.controller.set_solution(std::nullopt);
    EXPECT_FALSE(driver.controller.is_mistake(1, 0));
}

} // namespace

namespace {

// A run settles a clue when it has the clue's length and known cells or the grid's edge close it
// off. Cells 0 and 1 do so for the 2 even with cell 2 unknown, and so do cells 2 and 3 behind two
// blanks. At cells 1 and 2 the unknown cell 0 keeps it open. Three cells from the left edge fit no
// arrangement beginning with 2, which puts the whole row in conflict.
TEST(PuzzleControllerTest, RunsMatchingTheFirstOrLastCluesAreCrossedOutOneByOne) {
    // Row 0 reads 2 1 3 in 12 cells; the player's runs at either end settle single clues.
    const struct {
        std::vector<Step> steps;
        // One state for each of the clues 2, 1 and 3, in that order.
        std::vector<ClueState> expected;
    } cases[] = {
        {{press(0, 0), move(1, 0), release(), press(2, 0, false), release(false)},
         {ClueState::SATISFIED, ClueState::PLAIN, ClueState::PLAIN}},
        {{press(9, 0), move(11, 0), release(), press(8, 0, false), release(false)},
         {ClueState::PLAIN, ClueState::PLAIN, ClueState::SATISFIED}},
        {{press(0, 0), move(1, 0), release()}, // a run from the edge is that clue's block
         {ClueState::SATISFIED, ClueState::PLAIN, ClueState::PLAIN}},
        {{press(0, 0, false), move(1, 0), release(false), press(2, 0), move(3, 0), release()},
         {ClueState::SATISFIED, ClueState::PLAIN, ClueState::PLAIN}},
        {{press(1, 0), move(2, 0), release()}, // an unknown cell before it: not yet
         {ClueState::PLAIN, ClueState::PLAIN, ClueState::PLAIN}},
        {{press(0, 0), move(2, 0), release()}, // too long: a conflict, nothing crossed out
         {ClueState::CONFLICT, ClueState::CONFLICT, ClueState::CONFLICT}},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty grid, so no run or blank of an earlier case can settle a
        // clue here.
        Driver driver(play_puzzle({"##..#..###..", "............"}), false);
        driver.run(c.steps);
        // The clue states are brought up to date by the frame after the last release.
        driver.run({idle()});
        std::vector<ClueState> states;
        for (int k = 0; k < 3; ++k) {
            states.push_back(driver.controller.clue_state(LineOrientation::ROW, 0, k));
        }
        EXPECT_EQ(states, c.expected);
    }
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/cell.hpp"
#include "model/color.hpp"
#include "model/grid_snapshot.hpp"
#include "model/line_orientation.hpp"
#include "model/puzzle_grid.hpp"
#include "play/cell_animations.hpp"
#include "play/cell_move.hpp"
#include "play/drawing_tool.hpp"
#include "play/grid_point.hpp"
#include "play/hint_search.hpp"
#include "play/line_states.hpp"
#include "play/undo_history.hpp"
#include "solver/exact_line_solver.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct Puzzle;

// What a stroke does to the cells it passes; chosen from the cell where it begins, so that a
// stroke never overwrites a cell of another state.
enum class StrokeMode {
    FILL,         // unknown cells, and cells filled in another colour, take the drawing colour
    BLANK,        // unknown cells become blank
    CLEAR_FILLED, // filled cells become unknown
    CLEAR_BLANK,  // blank cells become unknown
};

// The rules of play and editing on one borrowed puzzle, in cells: strokes with their play-mode
// axis lock, the drawing tools, the cell cursor, undo and redo, hints, the assists and the
// queries the puzzle screen draws from. Knows nothing of pixels or input devices; the puzzle
// panel turns pointer and keys into these calls.
class PuzzleController {
public:
    static constexpr int settled_age = CellAnimations::settled_age;

    explicit PuzzleController(Puzzle* puzzle);
    // Starts the cells' animations where start has them, made ahead for the puzzle's grid
    // (start of another size is made again).
    PuzzleController(Puzzle* puzzle, CellAnimations start);

    // Invoked after the controller has adapted to a puzzle with a new number of cells.
    std::function<void()> on_resize;

    void set_edit_mode(bool edit_mode);
    void set_draw_color(const Color& color) { draw_color_ = color; }
    void set_tool(DrawingTool tool) { tool_ = tool; }
    // Play only: a line whose clues are satisfied gets its unknown cells made blank.
    void set_auto_cross(bool on) { auto_cross_ = on; }
    // The solution mistakes are measured against; nothing when the puzzle has no unique one.
    void set_solution(std::optional<PuzzleGrid> solution);

    // The work of a frame that needs no input: adapts to a puzzle whose size changed, ages
    // the cell animations and, between strokes, brings the lines up to date, applies
    // auto-cross and records a change as one undo step.
    void advance(uint32_t elapsed_ms);

    // Play only: once a stroke has ended, checks the lines it changed at once rather than
    // at the next frame's advance, so that the frame whose input completes the puzzle
    // also sees it solved (and its Escape cannot come first).
    void check_finished_strokes();

    // The pointer moved onto a cell; the cursor follows it, along the locked line in play.
    void point_at(GridPoint cell);
    void hide_cursor() { cursor_shown_ = false; }
    // Puts the cursor on a cell, clamped into the grid: where the player left it.
    void place_cursor(GridPoint cell, bool shown);
    // A button went down on a cell; fill: the left button.
    void begin_mouse_stroke(GridPoint cell, bool fill);
    // The pointer is on cell (clamped), came from previous_cell and is at the possibly
    // out-of-grid end; began: the stroke started this frame.
    void continue_mouse_stroke(GridPoint cell, GridPoint previous_cell, GridPoint end,
                               uint32_t elapsed_ms, bool began);
    // fill: the left button is the one released.
    void end_mouse_stroke(bool fill);

    // A fill key (fill) or a blank key went down; nothing while the cursor is hidden.
    void begin_key_stroke(bool fill);
    // A release key went up; fill: one of the fill keys.
    void end_key_stroke(bool fill);
    // Space held for a pan, not a stroke: a key stroke whose cursor has not moved yet ends,
    // and its cell gets back what it had.
    void cancel_key_stroke();
    // steps single moves; the first one only shows a hidden cursor. Stops at the edges.
    void move_cursor(int dx, int dy, int steps);
    // Ctrl+arrow, one step being (dx, dy): on to where cursor_jump_target says. A hidden
    // cursor is shown and jumps at once; a key stroke paints the cells passed.
    void jump_cursor(int dx, int dy);
    // Home (dx -1) and End (dx 1): to the first or last cell of the cursor's row, as above.
    void cursor_to_row_end(int dx);

    // Carries out one move: every cell change made from input comes through here. A cell
    // outside the grid is left alone; the lines are checked at the next update.
    void apply(const CellMove& move);

    void undo();
    void redo();
    // A press shows a hint (see FoundHint): with a solution known, the first row holding a
    // mistake; else a line that contradicts its clue; else the line where line logic fills
    // (or else empties) the most unknown cells, with those cells. The next press, or the
    // next change of the cells, hides it. On a large puzzle the press starts a search in the
    // background, which every frame looks in on; a press while it runs, or a change of the
    // cells, cancels it.
    void toggle_hints();
    // The hint shown, if any.
    const std::optional<FoundHint>& hint() const { return hint_; }
    // Goes up whenever a hint appears or a search for one ends without finding any.
    uint64_t hint_revision() const { return hint_revision_; }
    // The share of the running hint search done, or nothing while none runs.
    std::optional<double> hint_search_progress() const;
    void cancel_hint_search() { hint_search_.reset(); }
    // For tests: the gate every background hint search passes in front of each line.
    void set_hint_search_gate(std::shared_ptr<JobGate> gate) {
        hint_search_gate_ = std::move(gate);
    }
    // Something changes without input: cells animate, a stroke or a hint search goes on, or
    // a change waits to be recorded.
    bool needs_every_frame() const;
    // The puzzle was changed from outside: record it as one undo step at the next idle update.
    void mark_changed() { dirty_ = true; }
    // The same, recorded at once: for changes made while the controller gets no updates
    // (the colours box over the puzzle), so that each of them is an undo step of its own.
    // A change that left cells and colours as they were records nothing.
    void record_change();
    bool is_modified() const { return modified_; }
    // Goes up with every change recorded, undone or redone: what autosaving watches.
    uint64_t change_count() const { return change_count_; }
    // Goes up whenever an undo or redo brought back other colours, or the controller adapted
    // to another size: the changes of the puzzle's definition that the controller makes.
    uint64_t definition_revision() const { return definition_revision_; }
    void clear_modified() { modified_ = false; }
    // Forgets every undo step; the next idle update records the cells as the first one.
    void clear_history();

    Puzzle* puzzle() const { return puzzle_; }
    bool edit_mode() const { return edit_mode_; }
    const Color& draw_color() const { return draw_color_; }
    DrawingTool tool() const { return tool_; }
    bool auto_cross() const { return auto_cross_; }

    // The per-cell animation state is sized for the puzzle's present cells.
    bool matches_puzzle_size() const;
    bool has_cells() const;
    // Milliseconds since the cell (row-major index) was last set by a stroke, up to 100.
    int cell_age(std::size_t index) const { return cell_anim_[index]; }
    CellState previous_state(std::size_t index) const {
        return static_cast<CellState>(prev_state_[index]);
    }

    bool cursor_shown() const { return cursor_shown_; }
    GridPoint cursor() const { return {cursor_column_, cursor_row_}; }
    bool mouse_stroke() const { return mouse_stroke_; }
    bool stroke_in_progress() const { return mouse_stroke_ || key_stroke_; }
    bool stroke_fills() const { return stroke_fills_; }
    // The in-grid cells the shape tool would draw if the stroke ended now; none otherwise.
    std::vector<GridPoint> shape_preview() const;
    // The size of the stroke in progress: its length in cells ("5"), or width and height for
    // the rectangle and ellipse ("3×4"); empty without a stroke or for flood fill.
    std::string stroke_measure() const;

    const UndoHistory& history() const { return history_; }
    const std::set<int>& hinted_rows() const { return hinted_rows_; }
    const std::set<int>& hinted_columns() const { return hinted_columns_; }
    // The cells of the hint shown.
    const std::vector<GridPoint>& hint_cells() const { return hint_cells_; }

    // Play only: no arrangement of the line's clues fits its present cells any more.
    bool line_in_conflict(LineOrientation orientation, int index) const;
    // How the clue (index in the line's clue list) is shown; always plain while editing.
    ClueState clue_state(LineOrientation orientation, int line, int clue) const;
    // The line states as of the last update in play.
    const LineStates& line_states() const { return line_states_; }
    // Line states worked out ahead for the puzzle as it is now (see find_line_states), so
    // that the next update checks only the lines that change; ignored when their size does
    // not match the puzzle. Lines marked dirty since are still checked.
    void set_line_states(LineStates states);
    bool has_solution() const { return solution_.has_value(); }
    // A filled or blank cell that the solution has otherwise (unknown cells are no mistake).
    bool is_mistake(int column, int row) const;

private:
    void adapt_to_puzzle_size();
    // Shows the cursor and moves it cell by cell along its row or column to target.
    void walk_cursor_to(GridPoint target);
    void advance_ages(uint32_t elapsed_ms);
    void bring_lines_up_to_date();
    void update_line_states(const std::set<int>& rows, const std::set<int>& columns);
    void cross_satisfied_lines();
    bool in_grid(int column, int row) const;
    // A stroke's move on the cell, in the drawing colour.
    void set_cell(int column, int row, CellState new_state);
    void apply_mode(StrokeMode mode, int column, int row);
    StrokeMode mode_for(const Cell& start, bool fill) const;
    // The in-grid cells of the shape from the stroke's start to its end.
    std::vector<GridPoint> shape_cells() const;
    void commit_shape(bool fill);
    void flood_fill(bool fill);
    PuzzleState current_state() const;
    void restore(const PuzzleState& state);
    void clear_hints();
    void find_hint();
    void look_in_on_hint_search();
    // Marks the line the finished search chose.
    void take_hint(std::optional<FoundHint> found);

    Puzzle* puzzle_ = nullptr;
    Color draw_color_;
    bool edit_mode_ = false;
    DrawingTool tool_ = TOOL_PENCIL;
    bool auto_cross_ = false;
    bool modified_ = false;
    bool dirty_ = true;
    uint64_t change_count_ = 0;
    uint64_t definition_revision_ = 0;
    UndoHistory history_;

    // As in CellAnimations.
    std::vector<uint8_t> cell_anim_;
    std::vector<uint8_t> prev_state_;
    // The grid shape the per-cell arrays were made for.
    int cell_columns_ = 0;
    int cell_rows_ = 0;
    // Some cell still plays its appearance animation, so the ages need advancing.
    bool cells_animating_ = false;
    // The cells changed since they last settled, whose ages advance: a large grid is not
    // gone through in every frame of a stroke. While every cell plays its first animation
    // (or after a new size) all the ages advance instead, and the list waits.
    std::vector<std::size_t> young_cells_;
    bool age_every_cell_ = false;

    StrokeMode drag_mode_ = StrokeMode::FILL;
    StrokeMode key_mode_ = StrokeMode::FILL;
    bool mouse_stroke_ = false;
    bool key_stroke_ = false;
    bool axis_locked_ = false;
    LineOrientation lock_axis_ = LineOrientation::ROW;
    int lock_line_ = 0;
    GridPoint stroke_start_;
    // The cell a key stroke began on, as it was before.
    Cell key_stroke_start_cell_;
    GridPoint stroke_end_;
    // The cell the pencil reached last in this stroke.
    GridPoint stroke_target_;
    bool stroke_fills_ = false;
    uint32_t hover_ms_ = 0;
    bool cursor_shown_ = false;
    int cursor_column_ = 0;
    int cursor_row_ = 0;

    std::set<int> hinted_rows_;
    std::set<int> hinted_columns_;
    std::vector<GridPoint> hint_cells_;
    std::optional<FoundHint> hint_;
    uint64_t hint_revision_ = 0;
    std::unique_ptr<HintSearchJob> hint_search_;
    // The change count the running search started from: its hint is for those cells only.
    uint64_t hint_search_change_count_ = 0;
    std::shared_ptr<JobGate> hint_search_gate_;

    // Lines changed by strokes since the last idle update: the ones auto-cross looks at.
    std::set<int> stroked_rows_;
    std::set<int> stroked_columns_;
    LineStates line_states_;
    // Every line needs its states worked out again (new size, first frame, back from editing).
    bool line_states_stale_ = true;
    std::optional<PuzzleGrid> solution_;
    // The exact line solver's tables, kept between the conflict and hint deductions.
    ExactLineSolver line_scratch_;
};

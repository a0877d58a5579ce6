// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/color.hpp"
#include "model/color_palette.hpp"
#include "model/puzzle.hpp"
#include "play/puzzle_controller.hpp"
#include "support/grid_picture.hpp"

#include <string>
#include <vector>

// A controller on a puzzle of its own, driven one frame per step in cells, the way the puzzle
// panel drives it from the pointer and the keys.
namespace controller_script {

enum class Op {
    MOVE,     // the pointer moves onto a cell (continuing a mouse stroke)
    PRESS,    // the pointer moves onto a cell and a button goes down (fill: the left one)
    RELEASE,  // the button goes up (fill: the left one)
    KEY_DOWN, // a fill key (fill) or a blank key goes down
    KEY_UP,   // a fill release key (fill) or a blank release key goes up
    ARROW,    // the cursor moves by (x, y), count times
    JUMP,     // Ctrl and the arrow of step (x, y)
    ROW_END,  // Home (x -1) or End (x 1)
    IDLE,     // a frame without input, of x milliseconds
    UNDO,
    REDO,
    HINT,
};

struct Step {
    Op op;
    int x = 0;
    int y = 0;
    bool fill = true;
    int count = 1;
};

inline Step move(int x, int y) {
    return {Op::MOVE, x, y};
}
inline Step press(int x, int y, bool fill = true) {
    return {Op::PRESS, x, y, fill};
}
inline Step release(bool fill = true) {
    return {Op::RELEASE, 0, 0, fill};
}
inline Step key_down(bool fill = true) {
    return {Op::KEY_DOWN, 0, 0, fill};
}
inline Step key_up(bool fill = true) {
    return {Op::KEY_UP, 0, 0, fill};
}
inline Step arrow(int dx, int dy, int count = 1) {
    return {Op::ARROW, dx, dy, true, count};
}
inline Step jump(int dx, int dy) {
    return {Op::JUMP, dx, dy};
}
inline Step row_end(int dx) {
    return {Op::ROW_END, dx};
}
inline Step idle(int ms = 16) {
    return {Op::IDLE, ms};
}
inline Step undo() {
    return {Op::UNDO};
}
inline Step redo() {
    return {Op::REDO};
}
inline Step hint() {
    return {Op::HINT};
}

inline Puzzle editor_puzzle(const Picture& cells, const Color& color = ink) {
    Puzzle puzzle(default_multicolor_palette());
    puzzle.resize(static_cast<int>(cells[0].size()), static_cast<int>(cells.size()));
    paint(puzzle, cells, color);
    puzzle.update_lines(true);
    return puzzle;
}

// A puzzle to play: the black clues of the solution ('#' filled), every cell unknown.
inline Puzzle play_puzzle(const Picture& solution) {
    Puzzle puzzle = editor_puzzle(solution, colors::black);
    puzzle.clear_cells();
    return puzzle;
}

struct Driver {
    explicit Driver(Puzzle start, bool edit_mode, DrawingTool tool = TOOL_PENCIL)
        : puzzle(std::move(start)), controller(&puzzle) {
        controller.set_edit_mode(edit_mode);
        controller.set_tool(tool);
        controller.set_draw_color(edit_mode ? ink : colors::black);
        // The first idle frame records the starting cells.
        controller.advance(16);
    }
    Driver(const Driver&) = delete;

    void run(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            frame(step);
        }
    }

    void frame(const Step& step) {
        controller.advance(step.op == Op::IDLE ? static_cast<uint32_t>(step.x) : 16);
        const GridPoint cell{step.x, step.y};
        switch (step.op) {
        case Op::MOVE:
            controller.point_at(cell);
            controller.continue_mouse_stroke(cell, pointer, cell, 16, false);
            pointer = cell;
            break;
        case Op::PRESS:
            controller.point_at(cell);
            controller.begin_mouse_stroke(cell, step.fill);
            controller.continue_mouse_stroke(cell, pointer, cell, 16, true);
            pointer = cell;
            break;
        case Op::RELEASE:
            controller.end_mouse_stroke(step.fill);
            break;
        case Op::KEY_DOWN:
            controller.begin_key_stroke(step.fill);
            break;
        case Op::KEY_UP:
            controller.end_key_stroke(step.fill);
            break;
        case Op::ARROW:
            controller.move_cursor(step.x, step.y, step.count);
            break;
        case Op::JUMP:
            controller.jump_cursor(step.x, step.y);
            break;
        case Op::ROW_END:
            controller.cursor_to_row_end(step.x);
            break;
        case Op::IDLE:
            controller.continue_mouse_stroke(pointer, pointer, pointer,
                                             static_cast<uint32_t>(step.x), false);
            break;
        case Op::UNDO:
            controller.undo();
            break;
        case Op::REDO:
            controller.redo();
            break;
        case Op::HINT:
            controller.toggle_hints();
            break;
        }
    }

    Picture picture() const { return picture_of(puzzle); }

    Puzzle puzzle;
    PuzzleController controller;
    GridPoint pointer;
};

} // namespace controller_script

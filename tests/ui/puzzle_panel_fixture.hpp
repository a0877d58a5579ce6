// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/color_palette.hpp"
#include "model/puzzle.hpp"
#include "support/fake_font.hpp"
#include "support/fake_texture.hpp"
#include "support/grid_picture.hpp"
#include "support/recording_renderer.hpp"
#include "support/scripted_input.hpp"
#include "ui/puzzle_panel.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// A puzzle panel on a fake font, a 96-pixel sprite sheet (sprites of 32) and a puzzle of its
// own, driven frame by frame through scripted input.
class PuzzlePanelTest : public ::testing::Test {
protected:
    // A width x height puzzle of unknown cells whose clues follow its cells.
    void make_panel(int width, int height, bool edit_mode) {
        puzzle = Puzzle(default_multicolor_palette());
        puzzle.resize(width, height);
        make_panel_on_puzzle(edit_mode);
    }

    void make_panel_on_puzzle(bool edit_mode) {
        panel = std::make_unique<PuzzlePanel>(&font, &sprites, &puzzle);
        panel->controller().set_edit_mode(edit_mode);
        panel->controller().set_draw_color(ink);
        // The first idle update records the starting cells.
        frame();
    }

    // A puzzle to play: the clues of the picture given as rows of '#' (filled) and '.'
    // (empty), with every cell unknown.
    void make_play_panel(const std::vector<std::string>& picture) {
        puzzle = Puzzle(default_multicolor_palette());
        puzzle.resize(static_cast<int>(picture[0].size()), static_cast<int>(picture.size()));
        for (int row = 0; row < puzzle.height(); ++row) {
            for (int column = 0; column < puzzle.width(); ++column) {
                if (picture[row][column] == '#') {
                    puzzle.set_filled(column, row, colors::black);
                }
            }
        }
        puzzle.update_lines(true);
        puzzle.clear_cells();
        make_panel_on_puzzle(false);
        panel->controller().set_draw_color(colors::black);
    }

    // One update with the events scripted for the current input frame.
    void frame(uint32_t elapsed_ms = 16) { panel->update(elapsed_ms, input); }
    // A frame in which nothing happens.
    void idle(uint32_t elapsed_ms = 16) {
        input.next_frame(elapsed_ms);
        frame(elapsed_ms);
    }

    // The window point in the middle of a cell.
    Point cell_centre(int column, int row) const { return panel->cell_centre(column, row); }

    Rect cell_square(int column, int row) const { return panel->cell_rect(column, row); }

    void move_to(int column, int row, uint32_t elapsed_ms = 16) {
        input.next_frame(elapsed_ms);
        const Point point = cell_centre(column, row);
        input.move_mouse(point.x, point.y);
        frame(elapsed_ms);
    }

    void press_at(int column, int row, MouseButton button = MOUSE_LEFT) {
        move_to(column, row);
        input.next_frame();
        input.press_mouse(button);
        frame();
    }

    void release(MouseButton button = MOUSE_LEFT) {
        input.next_frame();
        input.release_mouse_button(button);
        frame();
    }

    // Press on the first cell, move through the others one frame each, release.
    void drag(const std::vector<Point>& cells, MouseButton button = MOUSE_LEFT) {
        press_at(cells.front().x, cells.front().y, button);
        for (std::size_t i = 1; i < cells.size(); ++i) {
            move_to(cells[i].x, cells[i].y);
        }
        release(button);
    }

    void tap(Key key) {
        input.tap(key);
        frame();
        input.next_frame();
        input.release(key);
        frame();
    }

    void ctrl_tap(Key key) {
        input.next_frame();
        input.press(KEY_LEFT_CTRL);
        input.press(key);
        frame();
        input.next_frame();
        input.release(key);
        input.release(KEY_LEFT_CTRL);
        frame();
    }

    CellState state(int column, int row) { return puzzle.grid.at(column, row).state; }

    // The grid as rows of '#' (filled), 'x' (blank) and '.' (unknown).
    std::vector<std::string> picture() { return picture_of(puzzle); }

    void set_picture(const std::vector<std::string>& rows) { paint(puzzle, rows); }

    FakeFont font;
    FakeTexture sprites{96, 96};
    Puzzle puzzle;
    ScriptedInput input;
    RecordingRenderer renderer;
    std::unique_ptr<PuzzlePanel> panel;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/cell.hpp"
#include "model/color.hpp"
#include "model/color_symbols.hpp"
#include "platform/geometry.hpp"
#include "ui/puzzle_grid_layout.hpp"

class PuzzleController;
class Renderer;
class Texture;
struct Puzzle;

// Draws a puzzle's cells and grid lines at the zoom of a grid layout, with the grid's
// top-left grid line at an origin the caller gives: the window, or the canvas of a cached
// tile. Cells are drawn as the controller last set them, with their appearance animations,
// the cursor's band and the blank-cell mark of the sprite sheet.
class PuzzleRenderer {
public:
    PuzzleRenderer(const Puzzle* puzzle, const PuzzleController* controller,
                   const PuzzleGridLayout* layout, Texture* sprite_sheet);

    // The cells that meet the clip; marking_mistakes crosses the cells the solution disagrees
    // with.
    void draw_cells(Renderer& renderer, Point origin, Rect clip, bool marking_mistakes);
    // One cell, background and content, in the given state.
    void draw_cell(Renderer& renderer, Point origin, int column, int row, CellState state,
                   CellState previous_state, const Color& color, int age);
    // The cell's content over its background, shrunk while it animates.
    void draw_cell_content(Renderer& renderer, Point origin, int column, int row, CellState state,
                           CellState previous_state, const Color& color, int age);
    void draw_grid_lines(Renderer& renderer, Point origin, Rect clip);
    void draw_sprite(Renderer& renderer, int sprite_column, int sprite_row, Rect destination);

    // Sets the renderer's draw colour unless it is already the one last set.
    void use_color(Renderer& renderer, const Color& color);
    // The renderer's colour is no longer known: a new frame or another render target.
    void forget_color() { drawn_color_valid_ = false; }
    // The colour-blind aid's symbols drawn on filled cells; empty for none.
    void set_symbols(const ColorSymbols& symbols) { symbols_ = symbols; }
    const ColorSymbols& symbols() const { return symbols_; }

private:
    int pitch() const { return layout_->pitch(); }
    // The symbols of the filled cells [first_column, end_column) of a row, all of one colour.
    void draw_run_symbols(Renderer& renderer, Point origin, int row, int first_column,
                          int end_column, const Color& color);

    const Puzzle* puzzle_;
    const PuzzleController* controller_;
    const PuzzleGridLayout* layout_;
    Texture* sprite_sheet_;
    Color drawn_color_;
    bool drawn_color_valid_ = false;
    ColorSymbols symbols_;
};

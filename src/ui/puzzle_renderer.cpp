// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/puzzle_renderer.hpp"

#include "model/puzzle.hpp"
#include "platform/renderer.hpp"
#include "platform/texture.hpp"
#include "play/puzzle_controller.hpp"
#include "ui/color_symbol_drawing.hpp"
#include "ui/puzzle_panel_colors.hpp"
#include "ui/visible_lines.hpp"

#include <algorithm>
#include <cmath>

using namespace puzzle_panel_colors;

namespace {

// Paints the puzzle grid in layers: cell backgrounds and contents first, then mistake crosses, and
// the grid lines in a separate call that has to come after the cells. Cell states and colours come
// from the puzzle, while the cursor, animation ages and mistakes come from the controller, and
// nothing here changes either. Whole-grid drawing and single-cell drawing share the same content
// code, so a cell looks alike both ways. All painting goes through a remembered draw colour, which
// must be forgotten whenever other code may have changed the renderer's colour.
constexpr int thick_line_every = 5;
constexpr int thick_line_width = 3;
constexpr int settled_age = PuzzleController::settled_age;
// Colours this close to white on white need a border to be seen at all.
constexpr double light_luminance = 0.75;

// The band is a cross: the cursor's whole column and whole row.
bool in_band(int column, int row, bool cursor_shown, GridPoint cursor) {
    return cursor_shown && (column == cursor.x || row == cursor.y);
}

// Inside the band two shades alternate like a chessboard. Outside it, cells with both coordinates
// even or both odd get their own shades and the remaining cells share a third.
Color cell_background(int column, int row, bool banded) {
    const bool column_even = column % 2 == 0;
    const bool row_even = row % 2 == 0;
    if (banded) {
        return column_even == row_even ? band_even : band_odd;
    }
    if (column_even && row_even) {
        return background_even;
    }
    if (!column_even && !row_even) {
        return background_odd;
    }
    return background_mixed;
}

// Multiplying before dividing keeps the integer arithmetic from collapsing to zero: 200 becomes
// 120.
Color darker(const Color& color) {
    return {color.r * 3 / 5, color.g * 3 / 5, color.b * 3 / 5};
}

} // namespace

// Only the pointers are kept, so what they point to must outlive the renderer. The sprite sheet
// may be null, in which case blank marks are not drawn; the other three are used unchecked.
PuzzleRenderer::PuzzleRenderer(const Puzzle* puzzle, const PuzzleController* controller,
                               const PuzzleGridLayout* layout, Texture* sprite_sheet)
    : puzzle_(puzzle), controller_(controller), layout_(layout), sprite_sheet_(sprite_sheet) {}

// Skips the renderer call when the colour is already set. This holds only while every colour
// change passes through here or is followed by forget_color().
void PuzzleRenderer::use_color(Renderer& renderer, const Color& color) {
    if (drawn_color_valid_ && drawn_color_ == color) {
        return;
    }
    renderer.set_draw_color(color);
    drawn_color_ = color;
    drawn_color_valid_ = true;
}

// Only the cells that meet the visible area are drawn; the clip hides the rest anyway.
// Settled cells are drawn in runs: one rectangle for consecutive filled cells of one colour
// in a row (the grid lines drawn afterwards separate them again), so that a frame costs in
// proportion to the runs on screen rather than the cells. Cells still playing their
// animation, light colours with their border and, at large sizes, blank marks go one by one.
void PuzzleRenderer::draw_cells(Renderer& renderer, Point origin, Rect clip,
                                bool marking_mistakes) {
    const int columns = puzzle_->width();
    const int rows = puzzle_->height();
    if (columns <= 0 || rows <= 0) {
        return;
    }
    // Until the next update adapts the per-cell arrays to a new size, cells are drawn settled.
    const bool animation_known = controller_->matches_puzzle_size();
    const bool cursor_shown = controller_->cursor_shown();
    const GridPoint cursor = controller_->cursor();
    // Small cells: a plain background, and blank cells as pale runs instead of marks that
    // would be unreadable specks.
    const bool small_cells = layout_->cell_size < PuzzleGridLayout::smallest_readable_cell_size;
    // Both ranges include their last index, and first greater than last means that nothing is
    // visible.
    const IndexRange visible_columns =
        visible_lines(origin.x, pitch(), 1, clip.x, clip.x + clip.width, columns - 1);
    const IndexRange visible_rows =
        visible_lines(origin.y, pitch(), 1, clip.y, clip.y + clip.height, rows - 1);
    if (visible_columns.first > visible_columns.last) {
        return;
    }
    // Offsets of one step over the grid line before the first cell, and the width leaves out the
    // line after the last one.
    const int first_x = origin.x + visible_columns.first * pitch() + 1;
    const int span_width = (visible_columns.last - visible_columns.first + 1) * pitch() - 1;
    // The background is laid down once for the whole visible span, with the cursor's row and
    // column over it, so the loop below can skip the background of each small cell.
    if (small_cells) {
        const int first_y = origin.y + visible_rows.first * pitch() + 1;
        const int span_height = (visible_rows.last - visible_rows.first + 1) * pitch() - 1;
        use_color(renderer, background_mixed);
        renderer.fill_rect({first_x, first_y, span_width, span_height});
        if (cursor_shown) {
            use_color(renderer, band_even);
            renderer.fill_rect(
                {first_x, origin.y + cursor.y * pitch() + 1, span_width, layout_->cell_size});
            renderer.fill_rect(
                {origin.x + cursor.x * pitch() + 1, first_y, layout_->cell_size, span_height});
        }
    }

    for (int row = visible_rows.first; row <= visible_rows.last; ++row) {
        const int row_y = origin.y + row * pitch() + 1;
        // A run of equal settled cells waiting to be drawn: [run_start, column).
        int run_start = -1;
        CellState run_state = CellState::UNKNOWN;
        Color run_color;
        // Draws the waiting run and empties it; without one it does nothing. The end column is
        // exclusive: with a pitch of 11, a run from column 2 to end column 5 is 3 * 11 - 1 = 32
        // pixels wide, covering the lines between its cells.
        const auto flush = [&](int end_column) {
            if (run_start < 0) {
                return;
            }
            const int left = origin.x + run_start * pitch() + 1;
            const int right = origin.x + end_column * pitch() - 1;
            use_color(renderer, run_state == CellState::FILLED ? run_color : small_blank_color);
            renderer.fill_rect({left, row_y, right - left + 1, layout_->cell_size});
            if (run_state == CellState::FILLED) {
                draw_run_symbols(renderer, origin, row, run_start, end_column, run_color);
            }
            run_start = -1;
        };
        for (int column = visible_columns.first; column <= visible_columns.last; ++column) {
            // Cells are stored row by row. Widening before the multiplication keeps the index of a
            // very large grid from overflowing int.
            const std::size_t index = static_cast<std::size_t>(row) * columns + column;
            const Cell& cell = puzzle_->grid.cells()[index];
            const CellState previous =
                animation_known ? controller_->previous_state(index) : cell.state;
            const int age = animation_known ? controller_->cell_age(index) : settled_age;
            // A cell is at rest when its state did not change or its animation has run out. With
            // the animation arrays unusable, previous equals the current state, so each cell
            // counts as settled.
            const bool settled = cell.state == previous || age >= settled_age;
            const bool runs_with_others =
                settled &&
                ((cell.state == CellState::FILLED && luminance(cell.color) < light_luminance) ||
                 (cell.state == CellState::BLANK && small_cells));
            // The cell joins the run just by being passed over, since the run's rectangle will
            // cover it, background included. Colour matters only for filled cells, as blank runs
            // share one colour.
            if (runs_with_others && run_start >= 0 && run_state == cell.state &&
                (cell.state != CellState::FILLED || run_color == cell.color)) {
                continue;
            }
            // The run ends before this column and has to be drawn now, because its state and
            // colour may be overwritten below.
            flush(column);
            if (!small_cells) {
                use_color(renderer,
                          cell_background(column, row, in_band(column, row, cursor_shown, cursor)));
                renderer.fill_rect({origin.x + column * pitch() + 1, row_y, layout_->cell_size,
                                    layout_->cell_size});
            }
            // A settled unknown cell needs nothing beyond its background, but one that has just
            // become unknown still has old content to shrink away.
            if (runs_with_others) {
                run_start = column;
                run_state = cell.state;
                run_color = cell.color;
            } else if (cell.state != CellState::UNKNOWN || !settled) {
                draw_cell_content(renderer, origin, column, row, cell.state, previous, cell.color,
                                  age);
            }
        }
        // A run reaching the right edge has no later cell to end it. It must be drawn before the
        // crosses, or it would paint over them.
        flush(visible_columns.last + 1);
        if (marking_mistakes) {
            for (int column = visible_columns.first; column <= visible_columns.last; ++column) {
                if (controller_->is_mistake(column, row)) {
                    const int left = origin.x + column * pitch() + 2;
                    const int top = row_y + 1;
                    const int span = layout_->cell_size - 3;
                    use_color(renderer, mistake_color);
                    // Each diagonal is drawn twice, shifted by one pixel, to make it two pixels
                    // thick. In a 20-pixel cell the span is 17, which leaves a margin of one pixel
                    // on every side.
                    for (int offset = 0; offset < 2; ++offset) {
                        renderer.draw_line({left + offset, top},
                                           {left + span, top + span - offset});
                        renderer.draw_line({left + offset, top + span},
                                           {left + span, top + offset});
                    }
                }
            }
        }
    }
}

// Repaints one cell completely. The background goes first so that a shrinking or growing square
// leaves no trace of the previous frame around it.
void PuzzleRenderer::draw_cell(Renderer& renderer, Point origin, int column, int row,
                               CellState state, CellState previous_state, const Color& color,
                               int age) {
    use_color(renderer, cell_background(column, row,
                                        in_band(column, row, controller_->cursor_shown(),
                                                controller_->cursor())));
    renderer.fill_rect({origin.x + column * pitch() + 1, origin.y + row * pitch() + 1,
                        layout_->cell_size, layout_->cell_size});
    draw_cell_content(renderer, origin, column, row, state, previous_state, color, age);
}

void PuzzleRenderer::draw_cell_content(Renderer& renderer, Point origin, int column, int row,
                                       CellState state, CellState previous_state,
                                       const Color& color, int age) {
    Rect square{origin.x + column * pitch() + 1, origin.y + row * pitch() + 1, layout_->cell_size,
                layout_->cell_size};

    const bool animating = state != previous_state && age < settled_age;
    if (animating) {
        const int half = layout_->cell_size / 2;
        // New content grows from the centre. For a 20-pixel cell half is 10, so the inset starts
        // at 9, giving a 2-pixel square, and falls to 5 midway, giving 10 pixels. The cap of half
        // - 1 keeps the square from vanishing at age 0.
        int inset = std::min((settled_age - age) * half / settled_age, half - 1);
        // Erasing runs the same course backwards: at age 0 the inset is 10 - 9 - 1 = 0, so the old
        // content starts at full size and shrinks to the centre.
        if (state == CellState::UNKNOWN) {
            inset = half - inset - 1;
        }
        square = {square.x + inset, square.y + inset, square.width - 2 * inset,
                  square.height - 2 * inset};
    }

    CellState shown = state;
    if (state == CellState::UNKNOWN) {
        if (age >= settled_age) {
            return;
        }
        // A cell made unknown keeps its colour, so its old content can shrink away.
        shown = previous_state;
    }
    if (shown == CellState::FILLED) {
        use_color(renderer, color);
        renderer.fill_rect(square);
        // A border around a square of 2 pixels or less would cover the whole fill and hide its
        // real colour.
        if (luminance(color) >= light_luminance && square.width > 2) {
            use_color(renderer, darker(color));
            renderer.draw_rect(square);
        }
        if (!symbols_.empty()) {
            draw_color_symbol(renderer, symbols_, color, cell_symbol_box(square), color);
            // Drawing the symbol may leave another colour set in the renderer, so the next
            // use_color() has to set its own again.
            forget_color();
        }
    } else if (shown == CellState::BLANK) {
        draw_sprite(renderer, 0, 0, square);
    }
}

void PuzzleRenderer::draw_run_symbols(Renderer& renderer, Point origin, int row, int first_column,
                                      int end_column, const Color& color) {
    // Cells too small for any symbol cost nothing more.
    if (symbols_.empty() ||
        cell_symbol_box({0, 0, layout_->cell_size, layout_->cell_size}).width <
            smallest_symbol_side ||
        !symbols_.symbol_of(color)) {
        return;
    }
    const int top = origin.y + row * pitch() + 1;
    // The run was filled as one rectangle, but each of its cells gets its own symbol, placed in
    // the same box as for a cell drawn alone.
    for (int column = first_column; column < end_column; ++column) {
        const Rect cell{origin.x + column * pitch() + 1, top, layout_->cell_size,
                        layout_->cell_size};
        draw_color_symbol(renderer, symbols_, color, cell_symbol_box(cell), color);
    }
    forget_color();
}

// The sheet is taken as three rows of square sprites, so a height of 48 gives sprites of 16
// pixels. The chosen one is scaled to the destination, which lets blank marks grow and shrink with
// the animation.
void PuzzleRenderer::draw_sprite(Renderer& renderer, int sprite_column, int sprite_row,
                                 Rect destination) {
    if (!sprite_sheet_) {
        return;
    }
    const int side = sprite_sheet_->height() / 3;
    renderer.copy(*sprite_sheet_, {sprite_column * side, sprite_row * side, side, side},
                  destination);
}

// Has to follow draw_cells(), whose runs paint across the lines between their cells.
void PuzzleRenderer::draw_grid_lines(Renderer& renderer, Point origin, Rect clip) {
    const int columns = puzzle_->width();
    const int rows = puzzle_->height();
    const int grid_width = columns * pitch();
    const int grid_height = rows * pitch();
    // Thick lines on the outer edges need room beyond the grid itself, so the tested area is
    // larger by a pixel or more on each side.
    const Rect grid_area{origin.x - 1, origin.y - 1, grid_width + 3, grid_height + 3};
    if (!overlaps(grid_area, clip)) {
        return;
    }
    use_color(renderer, grid_line_color);
    const IndexRange vertical =
        visible_lines(origin.x, pitch(), 1, clip.x, clip.x + clip.width, columns);
    for (int i = vertical.first; i <= vertical.last; ++i) {
        const int line_x = origin.x + i * pitch();
        if (i % thick_line_every == 0) {
            renderer.draw_thick_line({line_x, origin.y}, grid_height, thick_line_width, true);
        } else {
            renderer.draw_line({line_x, origin.y}, {line_x, origin.y + grid_height});
        }
    }
    const IndexRange horizontal =
        visible_lines(origin.y, pitch(), 1, clip.y, clip.y + clip.height, rows);
    for (int j = horizontal.first; j <= horizontal.last; ++j) {
        const int line_y = origin.y + j * pitch();
        if (j % thick_line_every == 0) {
            renderer.draw_thick_line({origin.x, line_y}, grid_width, thick_line_width, false);
        } else {
            renderer.draw_line({origin.x, line_y}, {origin.x + grid_width, line_y});
        }
    }
}

#include "model/puzzle.hpp"
#include "platform/renderer.hpp"
#include "platform/texture.hpp"
#include "ui/puzzle_panel.hpp"

#include <algorithm>
#include <string>

namespace {

constexpr Color background_even{230, 230, 255};
constexpr Color background_odd{255, 255, 255};
constexpr Color background_mixed{240, 240, 255};
constexpr Color grid_line_color{128, 128, 128};
constexpr int thick_line_every = 5;
constexpr int thick_line_width = 3;
constexpr int cursor_thickness = 3;
constexpr int settled_age = PuzzleController::settled_age;

Color cell_background(int column, int row) {
    const bool column_even = column % 2 == 0;
    const bool row_even = row % 2 == 0;
    if (column_even && row_even) {
        return background_even;
    }
    if (!column_even && !row_even) {
        return background_odd;
    }
    return background_mixed;
}

// Satisfied clues are drawn pale: white stays white and black turns (171, 171, 171).
int faded_component(int component) {
    return static_cast<int>(component * 0.33 + 171.52);
}

Color clue_color(const Clue& clue) {
    if (clue.state != ClueState::SATISFIED) {
        return clue.color;
    }
    return {faded_component(clue.color.r), faded_component(clue.color.g),
            faded_component(clue.color.b)};
}

int floor_div(int numerator, int denominator) {
    int quotient = numerator / denominator;
    if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0))) {
        --quotient;
    }
    return quotient;
}

bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// The indices [first, last] (at most max_index) of grid lines or cells that start at
// origin + i * pitch and may reach `reach` pixels beyond their pitch, that can touch the
// span [low, high). Generous by a line or two on either side.
struct IndexRange {
    int first = 0;
    int last = -1;
};

IndexRange visible_lines(int origin, int pitch, int reach, int low, int high, int max_index) {
    IndexRange range;
    range.first = std::max(0, floor_div(low - origin - reach, pitch));
    range.last = std::min(max_index, floor_div(high - origin + reach, pitch) + 1);
    return range;
}

} // namespace

void PuzzlePanel::use_color(Renderer& renderer, const Color& color) {
    if (drawn_color_valid_ && drawn_color_ == color) {
        return;
    }
    renderer.set_draw_color(color);
    drawn_color_ = color;
    drawn_color_valid_ = true;
}

void PuzzlePanel::draw(Renderer& renderer, Rect clip) {
    if (!puzzle_) {
        return;
    }
    drawn_color_valid_ = false;
    renderer.set_clip_rect(clip);
    draw_cells(renderer, clip);
    draw_grid_lines(renderer, clip);
    if (controller_.cursor_shown()) {
        draw_cursor(renderer);
    }
    draw_shape_preview(renderer, clip);
    draw_hint_markers(renderer);
    draw_clues(renderer, clip);
    renderer.clear_clip_rect();
}

// Only the cells that meet the visible area are drawn; the clip hides the rest anyway.
void PuzzlePanel::draw_cells(Renderer& renderer, Rect clip) {
    const int columns = puzzle_->width();
    const int rows = puzzle_->height();
    if (columns <= 0 || rows <= 0) {
        return;
    }
    // Until the next update adapts the per-cell arrays to a new size, cells are drawn settled.
    const bool animation_known = controller_.matches_puzzle_size();
    const IndexRange visible_columns =
        visible_lines(grid_left_, pitch(), 1, clip.x, clip.x + clip.width, columns - 1);
    const IndexRange visible_rows =
        visible_lines(grid_top_, pitch(), 1, clip.y, clip.y + clip.height, rows - 1);
    for (int row = visible_rows.first; row <= visible_rows.last; ++row) {
        for (int column = visible_columns.first; column <= visible_columns.last; ++column) {
            const Cell& cell =
                puzzle_->grid.cells[static_cast<std::size_t>(row) * columns + column];
            if (animation_known) {
                const std::size_t index = static_cast<std::size_t>(row) * columns + column;
                draw_cell(renderer, column, row, cell.state, controller_.previous_state(index),
                          cell.color, controller_.cell_age(index));
            } else {
                draw_cell(renderer, column, row, cell.state, cell.state, cell.color, settled_age);
            }
        }
    }
}

void PuzzlePanel::draw_cell(Renderer& renderer, int column, int row, CellState state,
                            CellState previous_state, const Color& color, int age) {
    Rect square{grid_left_ + column * pitch() + 1, grid_top_ + row * pitch() + 1, cell_size_,
                cell_size_};
    use_color(renderer, cell_background(column, row));
    renderer.fill_rect(square);

    if (state != previous_state && age < settled_age) {
        const int half = cell_size_ / 2;
        int inset = std::min((settled_age - age) * half / settled_age, half - 1);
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
    } else if (shown == CellState::BLANK) {
        draw_sprite(renderer, 0, 0, square);
    }
}

void PuzzlePanel::draw_sprite(Renderer& renderer, int sprite_column, int sprite_row,
                              Rect destination) {
    if (!sprite_sheet_) {
        return;
    }
    const int side = sprite_sheet_->height() / 3;
    renderer.copy(*sprite_sheet_, {sprite_column * side, sprite_row * side, side, side},
                  destination);
}

void PuzzlePanel::draw_grid_lines(Renderer& renderer, Rect clip) {
    const int columns = puzzle_->width();
    const int rows = puzzle_->height();
    const int grid_width = columns * pitch();
    const int grid_height = rows * pitch();
    const Rect grid_area{grid_left_ - 1, grid_top_ - 1, grid_width + 3, grid_height + 3};
    if (!overlaps(grid_area, clip)) {
        return;
    }
    use_color(renderer, grid_line_color);
    const IndexRange vertical =
        visible_lines(grid_left_, pitch(), 1, clip.x, clip.x + clip.width, columns);
    for (int i = vertical.first; i <= vertical.last; ++i) {
        const int line_x = grid_left_ + i * pitch();
        if (i % thick_line_every == 0) {
            renderer.draw_thick_line({line_x, grid_top_}, grid_height, thick_line_width, true);
        } else {
            renderer.draw_line({line_x, grid_top_}, {line_x, grid_top_ + grid_height});
        }
    }
    const IndexRange horizontal =
        visible_lines(grid_top_, pitch(), 1, clip.y, clip.y + clip.height, rows);
    for (int j = horizontal.first; j <= horizontal.last; ++j) {
        const int line_y = grid_top_ + j * pitch();
        if (j % thick_line_every == 0) {
            renderer.draw_thick_line({grid_left_, line_y}, grid_width, thick_line_width, false);
        } else {
            renderer.draw_line({grid_left_, line_y}, {grid_left_ + grid_width, line_y});
        }
    }
}

void PuzzlePanel::draw_cursor(Renderer& renderer) {
    const int cursor_x = grid_left_ + controller_.cursor().x * pitch();
    const int cursor_y = grid_top_ + controller_.cursor().y * pitch();
    use_color(renderer, controller_.draw_color());
    renderer.draw_thick_rect({cursor_x, cursor_y, pitch(), pitch()}, cursor_thickness);
    draw_sprite(renderer, 1, 0, {grid_left_ - cell_size_ - 1, cursor_y, cell_size_, cell_size_});
    draw_sprite(renderer, 2, 0, {cursor_x, grid_top_ - cell_size_ - 1, cell_size_, cell_size_});
}

void PuzzlePanel::draw_shape_preview(Renderer& renderer, Rect clip) {
    const CellState state = controller_.stroke_fills() ? CellState::FILLED : CellState::UNKNOWN;
    for (const GridPoint& cell : controller_.shape_preview()) {
        const Rect square{grid_left_ + cell.x * pitch() + 1, grid_top_ + cell.y * pitch() + 1,
                          cell_size_, cell_size_};
        if (overlaps(square, clip)) {
            draw_cell(renderer, cell.x, cell.y, state, state, controller_.draw_color(),
                      settled_age);
        }
    }
}

void PuzzlePanel::draw_hint_markers(Renderer& renderer) {
    for (int row : controller_.hinted_rows()) {
        draw_sprite(renderer, 1, 1,
                    {grid_left_ - cell_size_, grid_top_ + row * pitch(), cell_size_, cell_size_});
    }
    for (int column : controller_.hinted_columns()) {
        draw_sprite(
            renderer, 2, 1,
            {grid_left_ + column * pitch(), grid_top_ - cell_size_, cell_size_, cell_size_});
    }
}

// Every clue is placed as if all were drawn, but only those meeting the visible area are.
void PuzzlePanel::draw_clues(Renderer& renderer, Rect clip) {
    if (!clue_font_) {
        return;
    }
    const int gap = cell_size_ / 3;
    const int columns =
        std::min<int>(puzzle_->width(), static_cast<int>(puzzle_->column_clues.size()));
    for (int column = 0; column < columns; ++column) {
        const int column_x = grid_left_ + column * pitch();
        int clue_y = grid_top_ - column_clue_height(column);
        for (const Clue& clue : puzzle_->column_clues[column]) {
            const TextSize size = clue_text_size(clue.length);
            const Rect area{column_x + pitch() / 2 - size.width / 2, clue_y,
                            std::max(1, size.width), std::max(1, size.height)};
            if (overlaps(area, clip)) {
                use_color(renderer, clue_color(clue));
                renderer.draw_text({area.x, area.y}, *clue_font_, std::to_string(clue.length));
            }
            clue_y += gap + size.height;
        }
    }
    const int rows = std::min<int>(puzzle_->height(), static_cast<int>(puzzle_->row_clues.size()));
    for (int row = 0; row < rows; ++row) {
        const int row_y = grid_top_ + row * pitch();
        int clue_x = grid_left_ - row_clue_width(row);
        for (const Clue& clue : puzzle_->row_clues[row]) {
            const TextSize size = clue_text_size(clue.length);
            const Rect area{clue_x, row_y + pitch() / 2 - size.height / 2, std::max(1, size.width),
                            std::max(1, size.height)};
            if (overlaps(area, clip)) {
                use_color(renderer, clue_color(clue));
                renderer.draw_text({area.x, area.y}, *clue_font_, std::to_string(clue.length));
            }
            clue_x += gap + size.width;
        }
    }
}

#include "model/puzzle.hpp"
#include "platform/font.hpp"
#include "platform/renderer.hpp"
#include "platform/texture.hpp"
#include "ui/puzzle_panel.hpp"
#include "ui/puzzle_panel_colors.hpp"
#include "ui/visible_lines.hpp"

#include <algorithm>
#include <cmath>
#include <string>

using namespace puzzle_panel_colors;

namespace {

constexpr int thick_line_every = 5;
constexpr int thick_line_width = 3;
constexpr int settled_age = PuzzleController::settled_age;
// Colours this close to white on white need a border to be seen at all.
constexpr double light_luminance = 0.75;

bool in_band(int column, int row, bool cursor_shown, GridPoint cursor) {
    return cursor_shown && (column == cursor.x || row == cursor.y);
}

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

// Satisfied clues are drawn pale: white stays white and black turns (171, 171, 171).
int faded_component(int component) {
    return static_cast<int>(component * 0.33 + 171.52);
}

Color faded(const Color& color) {
    return {faded_component(color.r), faded_component(color.g), faded_component(color.b)};
}

double channel_luminance(int component) {
    const double c = component / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Relative luminance as used for contrast ratios of text.
double luminance(const Color& color) {
    return 0.2126 * channel_luminance(color.r) + 0.7152 * channel_luminance(color.g) +
           0.0722 * channel_luminance(color.b);
}

// Black or white, whichever reads better on the background; either gives at least 4.5:1.
Color digits_on(const Color& background) {
    const double l = luminance(background);
    const double on_black = (l + 0.05) / 0.05;
    const double on_white = 1.05 / (l + 0.05);
    return on_black >= on_white ? colors::black : colors::white;
}

Color darker(const Color& color) {
    return {color.r * 3 / 5, color.g * 3 / 5, color.b * 3 / 5};
}

std::string clue_text(const ClueList& clues) {
    std::string text;
    for (const Clue& clue : clues) {
        if (!text.empty()) {
            text += ' ';
        }
        text += std::to_string(clue.length);
    }
    return text;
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
    stand_in_shown_ = false;
    tile_budget_ = {TileCache::Clock::now() + new_tile_time, 0};
    resize_font(grid_.cell_size);
    renderer.set_clip_rect(clip);
    const bool grid_cached = draw_cached_grid(renderer, clip);
    if (!grid_cached) {
        draw_cells(renderer, grid_origin(), clip);
    }
    draw_hint_cells(renderer);
    if (grid_cached) {
        redraw_lines_under_hints(renderer, clip);
    } else {
        draw_grid_lines(renderer, grid_origin(), clip);
    }
    if (controller_->cursor_shown()) {
        draw_cursor(renderer);
    }
    draw_shape_preview(renderer, clip);
    draw_hint_markers(renderer);
    draw_clues(renderer, clip);
    draw_readout(renderer, clip);
    draw_stroke_measure(renderer, clip);
    renderer.clear_clip_rect();
}

// Only the cells that meet the visible area are drawn; the clip hides the rest anyway.
// Settled cells are drawn in runs: one rectangle for consecutive filled cells of one colour
// in a row (the grid lines drawn afterwards separate them again), so that a frame costs in
// proportion to the runs on screen rather than the cells. Cells still playing their
// animation, light colours with their border and, at large sizes, blank marks go one by one.
void PuzzlePanel::draw_cells(Renderer& renderer, Point origin, Rect clip) {
    const int columns = puzzle_->width();
    const int rows = puzzle_->height();
    if (columns <= 0 || rows <= 0) {
        return;
    }
    // Until the next update adapts the per-cell arrays to a new size, cells are drawn settled.
    const bool animation_known = controller_->matches_puzzle_size();
    const bool marking_mistakes = show_mistakes_ && controller_->has_solution();
    const bool cursor_shown = controller_->cursor_shown();
    const GridPoint cursor = controller_->cursor();
    // Small cells: a plain background, and blank cells as pale runs instead of marks that
    // would be unreadable specks.
    const bool small_cells = grid_.cell_size < smallest_readable_cell_size;
    const IndexRange visible_columns =
        visible_lines(origin.x, pitch(), 1, clip.x, clip.x + clip.width, columns - 1);
    const IndexRange visible_rows =
        visible_lines(origin.y, pitch(), 1, clip.y, clip.y + clip.height, rows - 1);
    if (visible_columns.first > visible_columns.last) {
        return;
    }
    const int first_x = origin.x + visible_columns.first * pitch() + 1;
    const int span_width = (visible_columns.last - visible_columns.first + 1) * pitch() - 1;
    if (small_cells) {
        const int first_y = origin.y + visible_rows.first * pitch() + 1;
        const int span_height = (visible_rows.last - visible_rows.first + 1) * pitch() - 1;
        use_color(renderer, background_mixed);
        renderer.fill_rect({first_x, first_y, span_width, span_height});
        if (cursor_shown) {
            use_color(renderer, band_even);
            renderer.fill_rect(
                {first_x, origin.y + cursor.y * pitch() + 1, span_width, grid_.cell_size});
            renderer.fill_rect(
                {origin.x + cursor.x * pitch() + 1, first_y, grid_.cell_size, span_height});
        }
    }

    for (int row = visible_rows.first; row <= visible_rows.last; ++row) {
        const int row_y = origin.y + row * pitch() + 1;
        // A run of equal settled cells waiting to be drawn: [run_start, column).
        int run_start = -1;
        CellState run_state = CellState::UNKNOWN;
        Color run_color;
        const auto flush = [&](int end_column) {
            if (run_start < 0) {
                return;
            }
            const int left = origin.x + run_start * pitch() + 1;
            const int right = origin.x + end_column * pitch() - 1;
            use_color(renderer, run_state == CellState::FILLED ? run_color : small_blank_color);
            renderer.fill_rect({left, row_y, right - left + 1, grid_.cell_size});
            run_start = -1;
        };
        for (int column = visible_columns.first; column <= visible_columns.last; ++column) {
            const std::size_t index = static_cast<std::size_t>(row) * columns + column;
            const Cell& cell = puzzle_->grid.cells()[index];
            const CellState previous =
                animation_known ? controller_->previous_state(index) : cell.state;
            const int age = animation_known ? controller_->cell_age(index) : settled_age;
            const bool settled = cell.state == previous || age >= settled_age;
            const bool runs_with_others =
                settled &&
                ((cell.state == CellState::FILLED && luminance(cell.color) < light_luminance) ||
                 (cell.state == CellState::BLANK && small_cells));
            if (runs_with_others && run_start >= 0 && run_state == cell.state &&
                (cell.state != CellState::FILLED || run_color == cell.color)) {
                continue;
            }
            flush(column);
            if (!small_cells) {
                use_color(renderer,
                          cell_background(column, row, in_band(column, row, cursor_shown, cursor)));
                renderer.fill_rect(
                    {origin.x + column * pitch() + 1, row_y, grid_.cell_size, grid_.cell_size});
            }
            if (runs_with_others) {
                run_start = column;
                run_state = cell.state;
                run_color = cell.color;
            } else if (cell.state != CellState::UNKNOWN || !settled) {
                draw_cell_content(renderer, origin, column, row, cell.state, previous, cell.color,
                                  age);
            }
        }
        flush(visible_columns.last + 1);
        if (marking_mistakes) {
            for (int column = visible_columns.first; column <= visible_columns.last; ++column) {
                if (controller_->is_mistake(column, row)) {
                    const int left = origin.x + column * pitch() + 2;
                    const int top = row_y + 1;
                    const int span = grid_.cell_size - 3;
                    use_color(renderer, mistake_color);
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

void PuzzlePanel::draw_cell(Renderer& renderer, Point origin, int column, int row, CellState state,
                            CellState previous_state, const Color& color, int age) {
    use_color(renderer, cell_background(column, row,
                                        in_band(column, row, controller_->cursor_shown(),
                                                controller_->cursor())));
    renderer.fill_rect({origin.x + column * pitch() + 1, origin.y + row * pitch() + 1,
                        grid_.cell_size, grid_.cell_size});
    draw_cell_content(renderer, origin, column, row, state, previous_state, color, age);
}

void PuzzlePanel::draw_cell_content(Renderer& renderer, Point origin, int column, int row,
                                    CellState state, CellState previous_state, const Color& color,
                                    int age) {
    Rect square{origin.x + column * pitch() + 1, origin.y + row * pitch() + 1, grid_.cell_size,
                grid_.cell_size};

    const bool animating = state != previous_state && age < settled_age;
    if (animating) {
        const int half = grid_.cell_size / 2;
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
        if (luminance(color) >= light_luminance && square.width > 2) {
            use_color(renderer, darker(color));
            renderer.draw_rect(square);
        }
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

void PuzzlePanel::draw_hint_cells(Renderer& renderer) {
    use_color(renderer, hint_cell_color);
    for (const GridPoint& cell : controller_->hint_cells()) {
        const Rect square{grid_.left + cell.x * pitch() + 1, grid_.top + cell.y * pitch() + 1,
                          grid_.cell_size, grid_.cell_size};
        renderer.draw_thick_rect({square.x + 1, square.y + 1, square.width - 2, square.height - 2},
                                 std::max(1, grid_.cell_size / 8));
    }
}

void PuzzlePanel::draw_grid_lines(Renderer& renderer, Point origin, Rect clip) {
    const int columns = puzzle_->width();
    const int rows = puzzle_->height();
    const int grid_width = columns * pitch();
    const int grid_height = rows * pitch();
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

// A two-tone frame inside the cell: black outside, white inside, seen on every colour and
// never past the grid's edge.
void PuzzlePanel::draw_cursor(Renderer& renderer) {
    const Rect square{grid_.left + controller_->cursor().x * pitch() + 1,
                      grid_.top + controller_->cursor().y * pitch() + 1, grid_.cell_size,
                      grid_.cell_size};
    const int outer = std::max(1, grid_.cell_size / 12);
    use_color(renderer, colors::black);
    renderer.draw_thick_rect(square, outer);
    use_color(renderer, colors::white);
    renderer.draw_thick_rect(
        {square.x + outer, square.y + outer, square.width - 2 * outer, square.height - 2 * outer},
        std::max(1, outer / 2));
}

void PuzzlePanel::draw_shape_preview(Renderer& renderer, Rect clip) {
    const CellState state = controller_->stroke_fills() ? CellState::FILLED : CellState::UNKNOWN;
    for (const GridPoint& cell : controller_->shape_preview()) {
        const Rect square{grid_.left + cell.x * pitch() + 1, grid_.top + cell.y * pitch() + 1,
                          grid_.cell_size, grid_.cell_size};
        if (overlaps(square, clip)) {
            draw_cell(renderer, grid_origin(), cell.x, cell.y, state, state,
                      controller_->draw_color(), settled_age);
        }
    }
}

// In the margins right of and below the grid, where they cover no clue.
void PuzzlePanel::draw_hint_markers(Renderer& renderer) {
    const int side = marker_margin() - 2;
    const int right = grid_.left + puzzle_->width() * pitch() + 2;
    const int bottom = grid_.top + puzzle_->height() * pitch() + 2;
    for (int row : controller_->hinted_rows()) {
        draw_sprite(renderer, 1, 1,
                    {right, grid_.top + row * pitch() + pitch() / 2 - side / 2, side, side});
    }
    for (int column : controller_->hinted_columns()) {
        draw_sprite(renderer, 2, 1,
                    {grid_.left + column * pitch() + pitch() / 2 - side / 2, bottom, side, side});
    }
}

// Where the clue bars sit in the visible area.
PuzzlePanel::ClueBars PuzzlePanel::clue_bars(Rect clip) const {
    ClueBars bars;
    bars.bottom = std::max(grid_.top, clip.y + pinned_extent(tallest_column_clues_, clip.height));
    bars.right = std::max(grid_.left, clip.x + pinned_extent(widest_row_clues_, clip.width));
    bars.gap = grid_.cell_size / 3;
    return bars;
}

// The clues sit left of and above the grid; when the grid is scrolled beneath the top or
// left edge of the visible area, their bars stay pinned to that edge like frozen headers.
// Every step of the zoom takes another font size, whose numbers are all drawn afresh: with
// many in view the bars stay empty until the zoom comes to rest.
bool PuzzlePanel::too_many_clues_to_zoom(Rect clip) const {
    if (grid_.cell_size == grid_.target_cell_size) {
        return false;
    }
    const IndexRange columns = visible_lines(grid_.left, pitch(), 1, clip.x, clip.x + clip.width,
                                             static_cast<int>(puzzle_->column_clues.size()) - 1);
    const IndexRange rows = visible_lines(grid_.top, pitch(), 1, clip.y, clip.y + clip.height,
                                          static_cast<int>(puzzle_->row_clues.size()) - 1);
    std::size_t numbers = 0;
    for (int column = columns.first; column <= columns.last; ++column) {
        numbers += puzzle_->column_clues[column].size();
    }
    for (int row = rows.first; row <= rows.last; ++row) {
        numbers += puzzle_->row_clues[row].size();
    }
    return numbers > most_clues_drawn_while_zooming;
}

void PuzzlePanel::draw_clues(Renderer& renderer, Rect clip) {
    if (!clue_font_ || !clues_readable()) {
        return;
    }
    const ClueBars bars = clue_bars(clip);
    const bool cursor_shown = controller_->cursor_shown();
    const GridPoint cursor = controller_->cursor();

    // Bars over the grid that scrolled beneath them hide its cells.
    use_color(renderer, clue_bar_background);
    if (bars.bottom > grid_.top) {
        renderer.fill_rect({clip.x, bars.bottom - tallest_column_clues_ - edge_padding(),
                            clip.width, tallest_column_clues_ + edge_padding()});
    }
    if (bars.right > grid_.left) {
        renderer.fill_rect({bars.right - widest_row_clues_ - edge_padding(), clip.y,
                            widest_row_clues_ + edge_padding(), clip.height});
    }
    if (cursor_shown) {
        use_color(renderer, band_even);
        renderer.fill_rect({grid_.left + cursor.x * pitch() + 1,
                            bars.bottom - tallest_column_clues_, grid_.cell_size,
                            tallest_column_clues_});
        renderer.fill_rect({bars.right - widest_row_clues_, grid_.top + cursor.y * pitch() + 1,
                            widest_row_clues_, grid_.cell_size});
    }

    const bool bars_empty = too_many_clues_to_zoom(clip);
    if (!bars_empty && !draw_cached_column_clues(renderer, clip, bars)) {
        draw_column_clues(renderer, grid_origin(), clip, bars);
    }

    // The corner where both bars meet belongs to neither.
    if (bars.bottom > grid_.top || bars.right > grid_.left) {
        use_color(renderer, clue_bar_background);
        renderer.fill_rect({bars.right - widest_row_clues_ - edge_padding(),
                            bars.bottom - tallest_column_clues_ - edge_padding(),
                            widest_row_clues_ + edge_padding(),
                            tallest_column_clues_ + edge_padding()});
    }

    if (!bars_empty && !draw_cached_row_clues(renderer, clip, bars)) {
        draw_row_clues(renderer, grid_origin(), clip, bars, bars.bottom > grid_.top);
    }
}

// The numbers of the columns whose clues can reach into the area.
void PuzzlePanel::draw_column_clues(Renderer& renderer, Point origin, Rect area,
                                    const ClueBars& bars) {
    prepare_clue_texts(renderer, [&](const ClueVisitor& visit) {
        for_each_column_clue(origin, area, bars, visit);
    });
    for_each_column_clue(
        origin, area, bars,
        [&](const Clue& clue, ClueState state, Rect text_area, Rect swatch, bool conflict) {
            draw_clue(renderer, clue, state, text_area, swatch, conflict);
        });
}

void PuzzlePanel::for_each_column_clue(Point origin, Rect area, const ClueBars& bars,
                                       const ClueVisitor& visit) {
    const int columns =
        std::min<int>(puzzle_->width(), static_cast<int>(puzzle_->column_clues.size()));
    const IndexRange visible_columns = visible_lines(origin.x, pitch(), clue_spill().x + 1, area.x,
                                                     area.x + area.width, columns - 1);
    for (int column = visible_columns.first; column <= visible_columns.last; ++column) {
        const int column_x = origin.x + column * pitch();
        const bool conflict = controller_->line_in_conflict(LineOrientation::COLUMN, column);
        int clue_y = bars.bottom - column_clue_height(column);
        const ClueList& clues = puzzle_->column_clues[column];
        for (int k = 0; k < static_cast<int>(clues.size()); ++k) {
            const Clue& clue = clues[k];
            const TextSize size = clue_text_size(clue.length);
            const Rect text_area{column_x + pitch() / 2 - size.width / 2, clue_y,
                                 std::max(1, size.width), std::max(1, size.height)};
            const Rect swatch{column_x + 2, clue_y - bars.gap / 2 + 1, pitch() - 3,
                              size.height + bars.gap - 2};
            if (overlaps(swatch, area) || overlaps(text_area, area)) {
                visit(clue, controller_->clue_state(LineOrientation::COLUMN, column, k), text_area,
                      swatch, conflict);
            }
            clue_y += bars.gap + size.height;
        }
    }
}

// The numbers of the rows whose clues can reach into the area; with skip_beneath_bar, not
// those of rows beneath the pinned column clues.
void PuzzlePanel::draw_row_clues(Renderer& renderer, Point origin, Rect area, const ClueBars& bars,
                                 bool skip_beneath_bar) {
    prepare_clue_texts(renderer, [&](const ClueVisitor& visit) {
        for_each_row_clue(origin, area, bars, skip_beneath_bar, visit);
    });
    for_each_row_clue(
        origin, area, bars, skip_beneath_bar,
        [&](const Clue& clue, ClueState state, Rect text_area, Rect swatch, bool conflict) {
            draw_clue(renderer, clue, state, text_area, swatch, conflict);
        });
}

void PuzzlePanel::for_each_row_clue(Point origin, Rect area, const ClueBars& bars,
                                    bool skip_beneath_bar, const ClueVisitor& visit) {
    const int rows = std::min<int>(puzzle_->height(), static_cast<int>(puzzle_->row_clues.size()));
    const IndexRange visible_rows = visible_lines(origin.y, pitch(), clue_spill().y + 1, area.y,
                                                  area.y + area.height, rows - 1);
    for (int row = visible_rows.first; row <= visible_rows.last; ++row) {
        const int row_y = origin.y + row * pitch();
        if (skip_beneath_bar && row_y + pitch() / 2 < bars.bottom) {
            continue;
        }
        const bool conflict = controller_->line_in_conflict(LineOrientation::ROW, row);
        int clue_x = bars.right - row_clue_width(row);
        const ClueList& clues = puzzle_->row_clues[row];
        for (int k = 0; k < static_cast<int>(clues.size()); ++k) {
            const Clue& clue = clues[k];
            const TextSize size = clue_text_size(clue.length);
            const Rect text_area{clue_x, row_y + pitch() / 2 - size.height / 2,
                                 std::max(1, size.width), std::max(1, size.height)};
            const Rect swatch{clue_x - bars.gap / 2 + 1, row_y + 2, size.width + bars.gap - 2,
                              pitch() - 3};
            if (overlaps(swatch, area) || overlaps(text_area, area)) {
                visit(clue, controller_->clue_state(LineOrientation::ROW, row, k), text_area,
                      swatch, conflict);
            }
            clue_x += bars.gap + size.width;
        }
    }
}

// Every number is readied before the first is drawn, so that the renderer makes the new ones
// together rather than in the midst of drawing the others.
void PuzzlePanel::prepare_clue_texts(Renderer& renderer,
                                     const std::function<void(const ClueVisitor&)>& clues) {
    clues([&](const Clue& clue, ClueState state, Rect, Rect, bool conflict) {
        use_color(renderer, clue_digits_color(clue, state, conflict));
        renderer.prepare_text(*clue_font_, std::to_string(clue.length));
    });
}

// Black clues are plain numbers, faded when satisfied; in a multicolour puzzle the digits are
// black or white, whichever contrasts more with the swatch. Clues of a contradicted line are
// red (or framed in red on a swatch).
Color PuzzlePanel::clue_digits_color(const Clue& clue, ClueState state, bool conflict) const {
    const bool satisfied = state == ClueState::SATISFIED;
    if (!multicolour_clues_) {
        return conflict && show_conflicts_ ? conflict_color
               : satisfied                 ? faded(clue.color)
                                           : clue.color;
    }
    return digits_on(satisfied ? faded(clue.color) : clue.color);
}

// In a multicolour puzzle every number sits on a swatch of its colour. Satisfied clues are
// faded and struck through.
void PuzzlePanel::draw_clue(Renderer& renderer, const Clue& clue, ClueState state, Rect text_area,
                            Rect swatch, bool conflict) {
    const bool satisfied = state == ClueState::SATISFIED;
    const bool red = conflict && show_conflicts_;
    const std::string text = std::to_string(clue.length);
    if (!multicolour_clues_) {
        use_color(renderer, clue_digits_color(clue, state, conflict));
        renderer.draw_text({text_area.x, text_area.y}, *clue_font_, text);
        return;
    }
    const Color fill = satisfied ? faded(clue.color) : clue.color;
    use_color(renderer, fill);
    renderer.fill_rect(swatch);
    use_color(renderer, red ? conflict_color : swatch_frame);
    renderer.draw_thick_rect(swatch, red ? 2 : 1);
    use_color(renderer, clue_digits_color(clue, state, conflict));
    renderer.draw_text({text_area.x, text_area.y}, *clue_font_, text);
    if (satisfied) {
        const int strike_y = text_area.y + text_area.height / 2;
        renderer.draw_line({text_area.x - 1, strike_y}, {text_area.x + text_area.width, strike_y});
    }
}

// Below a readable size the clues of the cursor's row and column are shown at a readable
// size in the top-left corner of the visible area.
void PuzzlePanel::draw_readout(Renderer& renderer, Rect clip) {
    if (clues_readable() || !readout_font_ || !controller_->cursor_shown()) {
        return;
    }
    const GridPoint cursor = controller_->cursor();
    if (cursor.y >= static_cast<int>(puzzle_->row_clues.size()) ||
        cursor.x >= static_cast<int>(puzzle_->column_clues.size())) {
        return;
    }
    const std::string lines[] = {"Row " + std::to_string(cursor.y + 1) + ": " +
                                     clue_text(puzzle_->row_clues[cursor.y]),
                                 "Column " + std::to_string(cursor.x + 1) + ": " +
                                     clue_text(puzzle_->column_clues[cursor.x])};
    int box_width = 0;
    int line_height = 0;
    for (const std::string& line : lines) {
        int w = 0;
        int h = 0;
        readout_font_->text_size(line, &w, &h);
        box_width = std::max(box_width, w);
        line_height = std::max(line_height, h);
    }
    const Rect box{clip.x + 4, clip.y + 4, box_width + 12, 2 * line_height + 8};
    use_color(renderer, readout_background);
    renderer.fill_rect(box);
    use_color(renderer, readout_frame);
    renderer.draw_rect(box);
    use_color(renderer, colors::black);
    renderer.draw_text({box.x + 6, box.y + 4}, *readout_font_, lines[0]);
    renderer.draw_text({box.x + 6, box.y + 4 + line_height}, *readout_font_, lines[1]);
}

// The length of the stroke (or W×H of a rectangle) next to the pointer while dragging.
void PuzzlePanel::draw_stroke_measure(Renderer& renderer, Rect clip) {
    Font* font = readout_font_ ? readout_font_ : clue_font_;
    const std::string measure = controller_->stroke_measure();
    if (!font || measure.empty()) {
        return;
    }
    int w = 0;
    int h = 0;
    font->text_size(measure, &w, &h);
    Point at = controller_->mouse_stroke()
                   ? Point{pointer_.x + 18, pointer_.y + 18}
                   : Point{grid_.left + (controller_->cursor().x + 1) * pitch() + 4,
                           grid_.top + (controller_->cursor().y + 1) * pitch() + 4};
    // Kept inside the visible area near its right and bottom edges.
    at.x = std::min(at.x, clip.x + clip.width - w - 8);
    at.y = std::min(at.y, clip.y + clip.height - h - 4);
    const Rect box{at.x - 4, at.y - 2, w + 8, h + 4};
    use_color(renderer, readout_background);
    renderer.fill_rect(box);
    use_color(renderer, readout_frame);
    renderer.draw_rect(box);
    use_color(renderer, colors::black);
    renderer.draw_text(at, *font, measure);
}

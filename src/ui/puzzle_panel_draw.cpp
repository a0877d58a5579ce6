// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/puzzle.hpp"
#include "platform/font.hpp"
#include "platform/renderer.hpp"
#include "platform/texture.hpp"
#include "text/translate.hpp"
#include "ui/puzzle_panel.hpp"
#include "ui/puzzle_panel_colors.hpp"
#include "ui/ui_panel.hpp"
#include "ui/visible_lines.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

using namespace puzzle_panel_colors;

namespace {

constexpr int settled_age = PuzzleController::settled_age;

// Satisfied clues are drawn pale: white stays white and black turns (171, 171, 171).
int faded_component(int component) {
    return static_cast<int>(component * 0.33 + 171.52);
}

// Applies the fading to each channel separately, so a hue stays recognisable: (200, 0, 0) becomes
// (237, 171, 171).
Color faded(const Color& color) {
    return {faded_component(color.r), faded_component(color.g), faded_component(color.b)};
}

// Black or white, whichever reads better on the background; either gives at least 4.5:1.
Color digits_on(const Color& background) {
    const double l = luminance(background);
    // The 0.05 is added to both luminances of a contrast ratio, so black as background never
    // divides by zero. The two ratios meet at a luminance of about 0.18, where both are near 4.58;
    // darker backgrounds get white digits.
    const double on_black = (l + 0.05) / 0.05;
    const double on_white = 1.05 / (l + 0.05);
    return on_black >= on_white ? colors::black : colors::white;
}

} // namespace

void PuzzlePanel::use_color(Renderer& renderer, const Color& color) {
    grid_renderer_.use_color(renderer, color);
}

void PuzzlePanel::draw(Renderer& renderer, Rect clip) {
    if (!puzzle_) {
        return;
    }
    grid_renderer_.forget_color();
    match_color_symbols();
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

void PuzzlePanel::draw_cells(Renderer& renderer, Point origin, Rect clip) {
    grid_renderer_.draw_cells(renderer, origin, clip,
                              show_mistakes_ && controller_->has_solution());
}

void PuzzlePanel::draw_cell(Renderer& renderer, Point origin, int column, int row, CellState state,
                            CellState previous_state, const Color& color, int age) {
    grid_renderer_.draw_cell(renderer, origin, column, row, state, previous_state, color, age);
}

void PuzzlePanel::draw_sprite(Renderer& renderer, int sprite_column, int sprite_row,
                              Rect destination) {
    grid_renderer_.draw_sprite(renderer, sprite_column, sprite_row, destination);
}

void PuzzlePanel::draw_grid_lines(Renderer& renderer, Point origin, Rect clip) {
    grid_renderer_.draw_grid_lines(renderer, origin, clip);
}

// A two-tone frame inside the cell: black outside, white inside, seen on every colour and
// never past the grid's edge.
void PuzzlePanel::draw_cursor(Renderer& renderer) {
    const Rect square{grid_.left + controller_->cursor().x * pitch() + 1,
                      grid_.top + controller_->cursor().y * pitch() + 1, grid_.cell_size,
                      grid_.cell_size};
    const int outer = std::max(1, grid_.cell_size / 12);
    use_color(renderer, current_theme().cursor_outer);
    renderer.draw_thick_rect(square, outer);
    use_color(renderer, current_theme().cursor_inner);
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

// Where the clue bars sit in the visible area.
ClueBars PuzzlePanel::clue_bars(Rect clip) const {
    ClueBars bars;
    bars.bottom = std::max(grid_.top, clip.y + pinned_extent(tallest_column_clues_, clip.height));
    bars.right = std::max(grid_.left, clip.x + pinned_extent(widest_row_clues_, clip.width));
    bars.gap = clue_gap_;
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
    draw_cut_clue_cues(renderer, clip, bars);
    draw_hovered_clues(renderer, clip, bars);
}

// A line whose first numbers lie beyond the visible area's edge shows an arrow there instead
// of a number cut in half, which would read as another number.
void PuzzlePanel::draw_cut_clue_cues(Renderer& renderer, Rect clip, const ClueBars& bars) {
    // The cached bars may have drawn in other colours than the ones last chosen here.
    grid_renderer_.forget_color();
    const int cue_length = std::max(8, grid_.cell_size / 2);
    const bool cursor_shown = controller_->cursor_shown();
    const GridPoint cursor = controller_->cursor();
    const int rows = std::min<int>(puzzle_->height(), static_cast<int>(puzzle_->row_clues.size()));
    const IndexRange visible_rows = visible_lines(
        grid_.top, pitch(), 0, std::max(clip.y, bars.bottom), clip.y + clip.height, rows - 1);
    for (int row = visible_rows.first; row <= visible_rows.last; ++row) {
        const int row_y = grid_.top + row * pitch();
        int number_x = bars.right - row_clue_width(row);
        if (number_x >= clip.x || row_y + pitch() / 2 < bars.bottom) {
            continue;
        }
        // The cue covers every number that starts within its length.
        int cover_end = bars.right - clue_gap_ / 2;
        for (const Clue& clue : puzzle_->row_clues[row]) {
            if (number_x >= clip.x + cue_length) {
                cover_end = number_x - clue_gap_ / 2;
                break;
            }
            number_x += clue_gap_ + clue_text_size(clue.length).width;
        }
        draw_cut_cue(renderer, {clip.x, row_y + 1, cover_end - clip.x, grid_.cell_size}, false,
                     cursor_shown && cursor.y == row);
    }
    const int columns =
        std::min<int>(puzzle_->width(), static_cast<int>(puzzle_->column_clues.size()));
    const IndexRange visible_columns = visible_lines(
        grid_.left, pitch(), 0, std::max(clip.x, bars.right), clip.x + clip.width, columns - 1);
    for (int column = visible_columns.first; column <= visible_columns.last; ++column) {
        const int column_x = grid_.left + column * pitch();
        int number_y = bars.bottom - column_clue_height(column);
        if (number_y >= clip.y || column_x + pitch() / 2 < bars.right) {
            continue;
        }
        int cover_end = bars.bottom - clue_gap_ / 2;
        const int number_height = clue_gap_ + digit_box().height;
        for (std::size_t k = 0; k < puzzle_->column_clues[column].size(); ++k) {
            if (number_y >= clip.y + cue_length) {
                cover_end = number_y - clue_gap_ / 2;
                break;
            }
            number_y += number_height;
        }
        draw_cut_cue(renderer, {column_x + 1, clip.y, grid_.cell_size, cover_end - clip.y}, true,
                     cursor_shown && cursor.x == column);
    }
}

// An arrowhead pointing out of the area at the cover's outer end.
void PuzzlePanel::draw_cut_cue(Renderer& renderer, Rect cover, bool vertical, bool on_band) {
    use_color(renderer, on_band ? band_even : clue_bar_background);
    renderer.fill_rect(cover);
    use_color(renderer, cut_cue_color);
    const int across = std::max(5, grid_.cell_size * 3 / 5) | 1;
    const int along = across / 2 + 1;
    const int start = 2;
    for (int step = 0; step < along; ++step) {
        // Each step away from the tip widens the head by one pixel on either side.
        const int half = step;
        if (vertical) {
            const int centre = cover.x + cover.width / 2;
            renderer.fill_rect({centre - half, cover.y + start + step, 2 * half + 1, 1});
        } else {
            const int centre = cover.y + cover.height / 2;
            renderer.fill_rect({cover.x + start + step, centre - half, 1, 2 * half + 1});
        }
    }
}

// With the pointer over a line's clues, the whole list is shown next to it, also the numbers
// the visible area cuts off.
void PuzzlePanel::draw_hovered_clues(Renderer& renderer, Rect clip, const ClueBars& bars) {
    if (!readout_font_ || !contains(clip, pointer_) || controller_->mouse_stroke()) {
        return;
    }
    const int padding = edge_padding();
    std::optional<ClueLine> line;
    if (pointer_.x < bars.right && pointer_.x >= bars.right - widest_row_clues_ - padding &&
        pointer_.y >= bars.bottom) {
        const int row = floor_div(pointer_.y - grid_.top - 1, pitch());
        if (row >= 0 &&
            row < std::min<int>(puzzle_->height(), static_cast<int>(puzzle_->row_clues.size()))) {
            line = row_line(row);
        }
    } else if (pointer_.y < bars.bottom &&
               pointer_.y >= bars.bottom - tallest_column_clues_ - padding &&
               pointer_.x >= bars.right) {
        const int column = floor_div(pointer_.x - grid_.left - 1, pitch());
        if (column >= 0 && column < std::min<int>(puzzle_->width(),
                                                  static_cast<int>(puzzle_->column_clues.size()))) {
            line = column_line(column);
        }
    }
    if (line) {
        draw_clue_box(renderer, clip, {pointer_.x + 16, pointer_.y + 20}, &*line, 1);
    }
}

// The numbers of the columns whose clues can reach into the area.
void PuzzlePanel::draw_column_clues(Renderer& renderer, Point origin, Rect area,
                                    const ClueBars& bars) {
    if (clue_spill_.x > 0) {
        draw_column_stripes(renderer, origin, area, bars);
    }
    prepare_clue_texts(renderer, [&](const ClueVisitor& visit) {
        for_each_column_clue(origin, area, bars, visit);
    });
    for_each_column_clue(
        origin, area, bars,
        [&](const Clue& clue, ClueState state, Rect text_area, Rect swatch, bool conflict) {
            draw_clue(renderer, clue, state, text_area, swatch, conflict);
        });
}

// Numbers wider than their column touch those of the next one: the columns of the bar take
// turns with the grid's tint, so that each number reads as its column's.
void PuzzlePanel::draw_column_stripes(Renderer& renderer, Point origin, Rect area,
                                      const ClueBars& bars) {
    const int columns =
        std::min<int>(puzzle_->width(), static_cast<int>(puzzle_->column_clues.size()));
    const IndexRange visible_columns =
        visible_lines(origin.x, pitch(), 0, area.x, area.x + area.width, columns - 1);
    const bool cursor_shown = controller_->cursor_shown();
    const int cursor_column = controller_->cursor().x;
    use_color(renderer, background_even);
    for (int column = visible_columns.first; column <= visible_columns.last; ++column) {
        if (column % 2 != 0 || (cursor_shown && column == cursor_column)) {
            continue;
        }
        renderer.fill_rect({origin.x + column * pitch() + 1, bars.bottom - tallest_column_clues_,
                            grid_.cell_size, tallest_column_clues_});
    }
}

void PuzzlePanel::for_each_column_clue(Point origin, Rect area, const ClueBars& bars,
                                       const ClueVisitor& visit) {
    const int columns =
        std::min<int>(puzzle_->width(), static_cast<int>(puzzle_->column_clues.size()));
    const IndexRange visible_columns = visible_lines(origin.x, pitch(), clue_spill().x + 1, area.x,
                                                     area.x + area.width, columns - 1);
    const DigitBox digits = digit_box();
    for (int column = visible_columns.first; column <= visible_columns.last; ++column) {
        const int column_x = origin.x + column * pitch();
        const bool conflict = controller_->line_in_conflict(LineOrientation::COLUMN, column);
        int clue_y = bars.bottom - column_clue_height(column);
        const ClueList& clues = puzzle_->column_clues[column];
        for (int k = 0; k < static_cast<int>(clues.size()); ++k) {
            const Clue& clue = clues[k];
            const TextSize size = clue_text_size(clue.length);
            const Rect text_area{column_x + pitch() / 2 - size.width / 2, clue_y - digits.top,
                                 std::max(1, size.width), std::max(1, size.height)};
            const Rect swatch{column_x + 2, clue_y - bars.gap / 2 + 1, pitch() - 3,
                              digits.height + bars.gap - 2};
            if (overlaps(swatch, area) || overlaps(text_area, area)) {
                visit(clue, controller_->clue_state(LineOrientation::COLUMN, column, k), text_area,
                      swatch, conflict);
            }
            clue_y += bars.gap + digits.height;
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
               : satisfied ? (clue.color == colors::black ? satisfied_clue_text : faded(clue.color))
                           : (clue.color == colors::black ? clue_text : clue.color);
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
        if (red) {
            draw_conflict_frame(renderer, swatch);
        }
        use_color(renderer, clue_digits_color(clue, state, conflict));
        renderer.draw_text({text_area.x, text_area.y}, *clue_font_, text);
        return;
    }
    const Color fill = satisfied ? faded(clue.color) : clue.color;
    use_color(renderer, fill);
    renderer.fill_rect(swatch);
    draw_clue_symbol(renderer, clue.color, swatch, fill);
    use_color(renderer, red ? conflict_color : swatch_frame);
    renderer.draw_thick_rect(swatch, red ? 2 : 1);
    use_color(renderer, clue_digits_color(clue, state, conflict));
    renderer.draw_text({text_area.x, text_area.y}, *clue_font_, text);
    if (satisfied) {
        const int strike_y = text_area.y + text_area.height / 2;
        renderer.draw_line({text_area.x - 1, strike_y}, {text_area.x + text_area.width, strike_y});
    }
}

// A red number alone is faint on the cursor's band: a contradicted line's numbers stand on
// white inside a red frame, wherever they are.
void PuzzlePanel::draw_conflict_frame(Renderer& renderer, Rect swatch) {
    use_color(renderer, clue_bar_background);
    renderer.fill_rect(swatch);
    // Inside the swatch, which never reaches past the clue's own place.
    const int t = std::min(pitch() >= 16 ? 2 : 1, std::min(swatch.width, swatch.height) / 2);
    use_color(renderer, conflict_color);
    renderer.fill_rect({swatch.x, swatch.y, swatch.width, t});
    renderer.fill_rect({swatch.x, swatch.y + swatch.height - t, swatch.width, t});
    renderer.fill_rect({swatch.x, swatch.y, t, swatch.height});
    renderer.fill_rect({swatch.x + swatch.width - t, swatch.y, t, swatch.height});
}

// Below a readable size the clues of the row and column under the pointer, or else of the
// cursor, are shown at a readable size above the grid, or below it, or where neither has
// room, in the top-left corner of the visible area.
GridPoint PuzzlePanel::readout_cell(Rect clip) const {
    const Rect grid_area{grid_.left, grid_.top, puzzle_->width() * pitch() + 1,
                         puzzle_->height() * pitch() + 1};
    if (contains(clip, pointer_) && contains(grid_area, pointer_)) {
        const Point cell = cell_at(pointer_);
        return {cell.x, cell.y};
    }
    return controller_->cursor();
}

void PuzzlePanel::draw_readout(Renderer& renderer, Rect clip) {
    if (!readout_shown()) {
        return;
    }
    const GridPoint cell = readout_cell(clip);
    if (cell.y >= static_cast<int>(puzzle_->row_clues.size()) ||
        cell.x >= static_cast<int>(puzzle_->column_clues.size())) {
        return;
    }
    const ClueLine lines[] = {row_line(cell.y), column_line(cell.x)};
    int line_height = 0;
    readout_font_->text_size("0", nullptr, &line_height);
    const int box_height = readout_height(line_height);
    const int grid_bottom = grid_.top + puzzle_->height() * pitch() + 1;
    Point at{std::max(clip.x + 4, grid_.left), clip.y + 4};
    if (grid_.top - box_height - readout_spacing >= clip.y) {
        at.y = grid_.top - box_height - readout_spacing;
    } else if (grid_bottom + marker_margin() + box_height <= clip.y + clip.height) {
        at.y = grid_bottom + marker_margin();
    } else {
        at.x = clip.x + 4;
    }
    draw_clue_box(renderer, clip, at, lines, 2);
}

const std::string& PuzzlePanel::line_label(bool row, int index) const {
    std::vector<std::string>& labels = row ? row_labels_ : column_labels_;
    const std::size_t count = row ? puzzle_->row_clues.size() : puzzle_->column_clues.size();
    if (labels.size() != count) {
        labels.assign(count, "");
    }
    std::string& label = labels[static_cast<std::size_t>(index)];
    if (label.empty()) {
        const std::string number = std::to_string(index + 1);
        label = fill_in(row ? tr("Row {}:") : tr("Column {}:"), {number});
    }
    return label;
}

PuzzlePanel::ClueLine PuzzlePanel::row_line(int row) const {
    return {line_label(true, row), &puzzle_->row_clues[row]};
}

PuzzlePanel::ClueLine PuzzlePanel::column_line(int column) const {
    return {line_label(false, column), &puzzle_->column_clues[column]};
}

namespace {

// Around and between the numbers of a clue line in the readout font.
constexpr int swatch_padding = 3;
constexpr int number_spacing = 5;

} // namespace

int PuzzlePanel::clue_line_width(const ClueLine& line) {
    int width = 0;
    readout_font_->text_size(line.label, &width, nullptr);
    const int padding = multicolour_clues_ ? swatch_padding : 0;
    for (const Clue& clue : *line.clues) {
        int number = 0;
        readout_font_->text_size(std::to_string(clue.length), &number, nullptr);
        width += number_spacing + number + 2 * padding;
    }
    return width;
}

void PuzzlePanel::draw_clue_box(Renderer& renderer, Rect clip, Point at, const ClueLine* lines,
                                int count) {
    int box_width = 0;
    int line_height = 0;
    readout_font_->text_size("0", nullptr, &line_height);
    for (int i = 0; i < count; ++i) {
        box_width = std::max(box_width, clue_line_width(lines[i]));
    }
    Rect box{at.x, at.y, box_width + 12, count * line_height + 8};
    box.x = std::max(clip.x, std::min(box.x, clip.x + clip.width - box.width));
    box.y = std::max(clip.y, std::min(box.y, clip.y + clip.height - box.height));
    use_color(renderer, readout_background);
    renderer.fill_rect(box);
    use_color(renderer, readout_frame);
    renderer.draw_rect(box);
    const int padding = multicolour_clues_ ? swatch_padding : 0;
    for (int i = 0; i < count; ++i) {
        const int line_y = box.y + 4 + i * line_height;
        use_color(renderer, readout_text);
        int x = box.x + 6 +
                renderer.draw_text({box.x + 6, line_y}, *readout_font_, lines[i].label).width;
        for (const Clue& clue : *lines[i].clues) {
            const std::string number = std::to_string(clue.length);
            int width = 0;
            readout_font_->text_size(number, &width, nullptr);
            x += number_spacing;
            if (multicolour_clues_) {
                const Rect swatch{x, line_y + 1, width + 2 * padding, line_height - 2};
                use_color(renderer, clue.color);
                renderer.fill_rect(swatch);
                draw_clue_symbol(renderer, clue.color, swatch, clue.color);
                use_color(renderer, swatch_frame);
                renderer.draw_rect(swatch);
                use_color(renderer, digits_on(clue.color));
            } else {
                use_color(renderer, readout_text);
            }
            renderer.draw_text({x + padding, line_y}, *readout_font_, number);
            x += width + 2 * padding;
        }
    }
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
    use_color(renderer, readout_text);
    renderer.draw_text(at, *font, measure);
}

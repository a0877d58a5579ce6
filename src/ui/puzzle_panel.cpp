// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/puzzle_panel.hpp"

#include "model/puzzle.hpp"
#include "platform/font.hpp"
#include "play/puzzle_session.hpp"
#include "ui/puzzle_panel_zoom.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace {

// Clue numbers up to this length keep their measured size; longer ones are measured each time.
constexpr int cached_clue_lengths = 4096;

} // namespace

PuzzlePanel::PuzzlePanel(Font* clue_font, Texture* sprite_sheet, Puzzle* puzzle)
    : PuzzlePanel(clue_font, sprite_sheet, puzzle,
                  puzzle ? CellAnimations::starting(puzzle->grid) : CellAnimations{}) {}

PuzzlePanel::PuzzlePanel(Font* clue_font, Texture* sprite_sheet, Puzzle* puzzle,
                         CellAnimations start)
    : clue_font_(clue_font), sprite_sheet_(sprite_sheet), puzzle_(puzzle),
      own_controller_(std::make_unique<PuzzleController>(puzzle, std::move(start))),
      controller_(own_controller_.get()),
      grid_renderer_(puzzle_, controller_, &grid_, sprite_sheet_),
      grid_cache_(puzzle_, controller_, &grid_, &grid_renderer_),
      clue_cache_(puzzle_, controller_, &grid_, &grid_renderer_),
      grid_overview_(puzzle_, &grid_, &grid_renderer_) {
    start_up();
}

PuzzlePanel::PuzzlePanel(Font* clue_font, Texture* sprite_sheet, PuzzleSession& session)
    : clue_font_(clue_font), sprite_sheet_(sprite_sheet), puzzle_(&session.puzzle()),
      controller_(&session.controller()), session_(&session),
      grid_renderer_(puzzle_, controller_, &grid_, sprite_sheet_),
      grid_cache_(puzzle_, controller_, &grid_, &grid_renderer_),
      clue_cache_(puzzle_, controller_, &grid_, &grid_renderer_),
      grid_overview_(puzzle_, &grid_, &grid_renderer_) {
    start_up();
}

void PuzzlePanel::start_up() {
    if (clue_font_) {
        clue_font_->set_crisp_up_to(crisp_clue_point_size);
    }
    resize_font(grid_.cell_size);
    controller_->on_resize = [this] { adapt_to_puzzle_size(); };
    layout();
}

void PuzzlePanel::set_position(int new_x, int new_y) {
    grid_.move_by(new_x - x, new_y - y);
    UIPanel::set_position(new_x, new_y);
}

void PuzzlePanel::resize_font(int cell_size) {
    const int point_size = clue_point_size(cell_size, scale_.factor);
    if (!clue_font_ || point_size == font_point_size_) {
        return;
    }
    clue_font_->resize(point_size);
    font_point_size_ = point_size;
}

// Sizes are kept for every point size measured so far: fitting and zooming lay the clues out
// at several sizes, and reopening the font for each would also drop every rendered clue
// number, which then has to be rasterised and uploaded again.
const PuzzlePanel::TextSize& PuzzlePanel::clue_text_size(int length) {
    return measured_clue_text_size(clue_text_sizes(), length);
}

std::vector<PuzzlePanel::TextSize>& PuzzlePanel::clue_text_sizes() {
    return clue_text_sizes_[clue_point_size(grid_.cell_size, scale_.factor)];
}

const PuzzlePanel::TextSize& PuzzlePanel::measured_clue_text_size(std::vector<TextSize>& sizes,
                                                                  int length) {
    const bool cacheable = length >= 0 && length < cached_clue_lengths;
    if (cacheable && static_cast<std::size_t>(length) < sizes.size() && sizes[length].measured) {
        return sizes[length];
    }
    // A failed measurement leaves the outputs alone, so it repeats the previous one.
    TextSize size = last_text_size_;
    if (clue_font_) {
        resize_font(grid_.cell_size);
        clue_font_->text_size(std::to_string(length), &size.width, &size.height);
    }
    size.measured = true;
    last_text_size_ = size;
    if (!cacheable) {
        return last_text_size_;
    }
    if (sizes.size() <= static_cast<std::size_t>(length)) {
        sizes.resize(length + 1);
    }
    sizes[length] = size;
    return sizes[length];
}

int PuzzlePanel::clue_gap() {
    // Six pixels hold the two-pixel frames of neighbouring colour swatches apart from the
    // digits and from each other.
    constexpr int smallest_gap = 6;
    return std::max({grid_.cell_size / 3, clue_text_size(8).width * 3 / 4, smallest_gap});
}

PuzzlePanel::DigitBox PuzzlePanel::digit_box() {
    const int point_size = clue_point_size(grid_.cell_size, scale_.factor);
    if (auto known = digit_boxes_.find(point_size); known != digit_boxes_.end()) {
        return known->second;
    }
    DigitBox box{0, clue_text_size(8).height};
    if (clue_font_) {
        resize_font(grid_.cell_size);
        clue_font_->digit_extent(&box.top, &box.height);
    }
    return digit_boxes_[point_size] = box;
}

int PuzzlePanel::row_clue_width(int row) {
    return row_clue_width(row, clue_text_sizes());
}

// Every number of a column takes the same height: its digits and the gap.
int PuzzlePanel::column_clue_height(int column) {
    if (column < 0 || static_cast<std::size_t>(column) >= puzzle_->column_clues.size()) {
        return 0;
    }
    const int number_height = clue_gap() + digit_box().height;
    return static_cast<int>(puzzle_->column_clues[column].size()) * number_height;
}

int PuzzlePanel::row_clue_width(int row, std::vector<TextSize>& sizes) {
    if (row < 0 || static_cast<std::size_t>(row) >= puzzle_->row_clues.size()) {
        return 0;
    }
    const int gap = clue_gap();
    int width_sum = 0;
    for (const Clue& clue : puzzle_->row_clues[row]) {
        width_sum += gap + measured_clue_text_size(sizes, clue.length).width;
    }
    return width_sum;
}

// The clue area a line of the given length can need while its clues follow the cells:
// alternating single cells give the most numbers, each of one digit. Long lines reserve room
// for a bounded number of clues; beyond that the layout grows with the clues.
int PuzzlePanel::reserved_clue_extent(int line_length, bool vertical) {
    constexpr int most_reserved_clues = 4;
    const int runs = std::min((line_length + 1) / 2, most_reserved_clues);
    const int gap = clue_gap();
    const int digit = vertical ? digit_box().height : clue_text_size(8).width;
    return runs * (gap + digit);
}

void PuzzlePanel::layout() {
    if (!puzzle_) {
        return;
    }
    find_readable_cell_size();
    const ClueExtents extents = clue_extents();
    clue_gap_ = clue_gap();
    tallest_column_clues_ = extents.tallest_column;
    widest_row_clues_ = extents.widest_row;
    multicolour_clues_ = extents.multicolour;
    // Digits differ in width in some fonts: the widest of as many nines is measured too.
    int nines = 9;
    while (nines < extents.longest_clue && nines < 999999) {
        nines = nines * 10 + 9;
    }
    int widest_text = 0;
    int tallest_text = 0;
    for (int length : {extents.longest_clue, nines}) {
        const TextSize& size = clue_text_size(length);
        widest_text = std::max(widest_text, size.width);
        tallest_text = std::max(tallest_text, size.height);
    }
    clue_spill_ = {std::max(0, widest_text / 2 - pitch() / 2 + 2),
                   std::max(0, tallest_text / 2 - pitch() / 2 + 2)};
    const int padding = edge_padding();
    grid_.top = y + padding + tallest_column_clues_ + readout_room();
    grid_.left = x + padding + widest_row_clues_;
    const int grid_width = puzzle_->width() * pitch() + 1;
    const int grid_height = puzzle_->height() * pitch() + 1;
    // The hint markers sit in a margin right of and below the grid.
    set_size((grid_.left - x) + grid_width + marker_margin(),
             (grid_.top - y) + grid_height + marker_margin());
}

// Play changes the states of clues, never their numbers or colours, so the extents are kept
// for every cell size laid out (fit_to checks that the clues are still the same): fitting
// tries several sizes and the side bar's slide fits in every frame, which on a large puzzle
// would otherwise add up the clues of thousands of lines each time.
PuzzlePanel::ClueExtents PuzzlePanel::clue_extents() {
    const bool editing = controller_->edit_mode();
    if (!editing) {
        if (auto known = played_clue_extents_.find(grid_.cell_size);
            known != played_clue_extents_.end()) {
            return known->second;
        }
        return played_clue_extents_[grid_.cell_size] = played_clue_extents();
    }
    ClueExtents extents;
    if (clues_readable()) {
        std::vector<TextSize>& sizes = clue_text_sizes();
        for (int column = 0; column < puzzle_->width(); ++column) {
            extents.tallest_column = std::max(extents.tallest_column, column_clue_height(column));
        }
        for (int row = 0; row < puzzle_->height(); ++row) {
            extents.widest_row = std::max(extents.widest_row, row_clue_width(row, sizes));
        }
        // Room for the clues the editor's drawing may grow, so that the grid stays put.
        extents.tallest_column =
            std::max(extents.tallest_column, reserved_clue_extent(puzzle_->height(), true));
        extents.widest_row =
            std::max(extents.widest_row, reserved_clue_extent(puzzle_->width(), false));
    }
    for (const std::vector<ClueList>* lines : {&puzzle_->row_clues, &puzzle_->column_clues}) {
        for (const ClueList& clues : *lines) {
            for (const Clue& clue : clues) {
                extents.multicolour = extents.multicolour || clue.color != colors::black;
                extents.longest_clue = std::max(extents.longest_clue, clue.length);
            }
        }
    }
    forget_played_clue_extents();
    return extents;
}

// A zoom lays the clues out at a new cell size in every frame: the lines are bounded by their
// clues' digit counts, and only those that may be the longest are added up.
PuzzlePanel::ClueExtents PuzzlePanel::played_clue_extents() {
    if (!played_clue_digits_) {
        played_clue_digits_ = summarize_clue_digits(puzzle_->row_clues, puzzle_->column_clues);
        // Clue lists beyond the grid are never laid out.
        played_clue_digits_->rows.resize(
            std::min<std::size_t>(played_clue_digits_->rows.size(), puzzle_->height()));
        played_clue_digits_->columns.resize(
            std::min<std::size_t>(played_clue_digits_->columns.size(), puzzle_->width()));
    }
    const ClueDigitSummary& summary = *played_clue_digits_;
    ClueExtents extents;
    extents.multicolour = summary.multicolour;
    extents.longest_clue = summary.longest_clue;
    if (!clues_readable()) {
        return extents;
    }
    std::vector<TextSize>& sizes = clue_text_sizes();
    DigitTable narrowest{};
    DigitTable widest{};
    DigitTable shortest{};
    DigitTable tallest{};
    DigitTable measured{};
    for (int length : summary.lengths) {
        const TextSize size = measured_clue_text_size(sizes, length);
        const int digits = digit_count(length);
        const bool first = measured[digits]++ == 0;
        narrowest[digits] = first ? size.width : std::min(narrowest[digits], size.width);
        widest[digits] = first ? size.width : std::max(widest[digits], size.width);
        shortest[digits] = first ? size.height : std::min(shortest[digits], size.height);
        tallest[digits] = first ? size.height : std::max(tallest[digits], size.height);
    }
    // Column numbers are stacked by their digits, all equally tall.
    shortest.fill(digit_box().height);
    tallest.fill(digit_box().height);
    const int gap = clue_gap();
    extents.tallest_column =
        longest_clue_line(summary.columns, gap, shortest, tallest,
                          [&](int column) { return column_clue_height(column); });
    extents.widest_row = longest_clue_line(summary.rows, gap, narrowest, widest,
                                           [&](int row) { return row_clue_width(row, sizes); });
    return extents;
}

void PuzzlePanel::set_scale(UiScale scale) {
    if (scale.factor == scale_.factor) {
        return;
    }
    // The clues' point sizes at every cell size follow the scale.
    scale_ = scale;
    forget_played_clue_extents();
    layout();
}

void PuzzlePanel::forget_played_clue_extents() {
    played_clue_extents_.clear();
    played_clue_digits_.reset();
    longest_column_clue_.reset();
}

// Up to the cell size at which the clue font grows past its smallest size, column numbers
// are as wide as at the smallest readable cells: the widest of them, with a pixel on either
// side, sets the least cell size for numbers.
void PuzzlePanel::find_readable_cell_size() {
    if (!longest_column_clue_) {
        int longest = 0;
        for (const ClueList& clues : puzzle_->column_clues) {
            for (const Clue& clue : clues) {
                longest = std::max(longest, clue.length);
            }
        }
        longest_column_clue_ = longest;
    }
    int widest_of_digits = 9;
    while (widest_of_digits < *longest_column_clue_ && widest_of_digits < 999999) {
        widest_of_digits = widest_of_digits * 10 + 9;
    }
    const int smallest = scale_.scaled(smallest_readable_cell_size);
    const int cell_size = grid_.cell_size;
    grid_.cell_size = smallest;
    const int widest = std::max(clue_text_size(*longest_column_clue_).width,
                                clue_text_size(widest_of_digits).width);
    grid_.cell_size = cell_size;
    readable_cell_size_ = std::max(smallest, widest + 1);
}

int PuzzlePanel::readout_room() const {
    if (!readout_shown()) {
        return 0;
    }
    int line_height = 0;
    readout_font_->text_size("Row 0", nullptr, &line_height);
    return readout_height(line_height) + readout_spacing;
}

int PuzzlePanel::marker_margin() const {
    return marker_margin_at(grid_.cell_size);
}

int PuzzlePanel::marker_margin_at(int cell_size) {
    return std::clamp(cell_size, 8, 24) + 2;
}

int PuzzlePanel::grid_extent(int lines, int cell_size) {
    return lines * (cell_size + 1) + 1 + marker_margin_at(cell_size);
}

int PuzzlePanel::edge_padding() const {
    return std::max(2, grid_.cell_size / 3);
}

int PuzzlePanel::pinned_extent(int natural, int area_length) {
    return std::min(natural, area_length / largest_bar_share);
}

void PuzzlePanel::show_grid_corner_at(Rect area) {
    const int left = grid_.left - x;
    const int top = grid_.top - y;
    set_position(width > area.width ? area.x + pinned_extent(left, area.width) - left : x,
                 height > area.height ? area.y + pinned_extent(top, area.height) - top : y);
}

// One pass over the clues, where a layout at every zoom level would take one pass per level.
void PuzzlePanel::forget_extents_of_changed_clues() {
    if (session_) {
        // Played clues change only with the definition, which the session publishes.
        if (session_->definition_revision() != measured_definition_revision_) {
            forget_played_clue_extents();
            measured_definition_revision_ = session_->definition_revision();
        }
        return;
    }
    uint64_t fingerprint = 0;
    for (const std::vector<ClueList>* lines : {&puzzle_->row_clues, &puzzle_->column_clues}) {
        for (const ClueList& clues : *lines) {
            fingerprint = fingerprint * 1099511628211u + clues.size();
            for (const Clue& clue : clues) {
                fingerprint = fingerprint * 1099511628211u + static_cast<uint64_t>(clue.length);
                fingerprint = fingerprint * 31u + static_cast<uint64_t>(clue.color.r) +
                              (static_cast<uint64_t>(clue.color.g) << 8) +
                              (static_cast<uint64_t>(clue.color.b) << 16);
            }
        }
    }
    if (fingerprint != played_clues_fingerprint_) {
        forget_played_clue_extents();
        played_clues_fingerprint_ = fingerprint;
    }
}

void PuzzlePanel::fit_to(Rect area) {
    if (puzzle_) {
        forget_extents_of_changed_clues();
    }
    // Below the readable size the clues are hidden, so that the grid alone has to fit.
    const int largest = std::max(smallest_fit_cell_size, scale_.scaled(largest_fit_cell_size));
    for (int size = largest; size >= smallest_fit_cell_size; --size) {
        // The grid alone is too large at this size: no need to measure the clues for it.
        if (puzzle_ && (grid_extent(puzzle_->width(), size) > area.width ||
                        grid_extent(puzzle_->height(), size) > area.height)) {
            continue;
        }
        grid_.cell_size = grid_.target_cell_size = size;
        layout();
        if (width <= area.width && height <= area.height) {
            return;
        }
    }
    // Not even the smallest cells fit: the grid scrolls.
    grid_.cell_size = grid_.target_cell_size = smallest_fit_cell_size;
    layout();
}

void PuzzlePanel::zoom_by(int steps) {
    grid_.zoom_by(steps, {x + width / 2, y + height / 2});
}

void PuzzlePanel::zoom_to(int cell_size, Point anchor) {
    grid_.zoom_anchor = anchor;
    grid_.target_cell_size = cell_size;
    resize_cells_around_anchor(cell_size);
}

void PuzzlePanel::zoom_animation_step(uint32_t elapsed_ms) {
    resize_cells_around_anchor(
        zoom_cell_size_after(grid_.cell_size, grid_.target_cell_size, elapsed_ms));
}

void PuzzlePanel::resize_cells_around_anchor(int new_cell_size) {
    // The anchor's position in cells, so that the same grid point can be put back under it.
    const double anchor_column = grid_.column_at(grid_.zoom_anchor.x);
    const double anchor_row = grid_.row_at(grid_.zoom_anchor.y);
    grid_.cell_size = new_cell_size;
    layout();
    const int new_anchor_x = static_cast<int>(pitch() * anchor_column + grid_.left);
    const int new_anchor_y = static_cast<int>(pitch() * anchor_row + grid_.top);
    move_by(grid_.zoom_anchor.x - new_anchor_x, grid_.zoom_anchor.y - new_anchor_y);
}

Point PuzzlePanel::cell_at(Point point) const {
    if (!puzzle_) {
        return {0, 0};
    }
    return grid_.cell_at(point, puzzle_->width(), puzzle_->height());
}

Rect PuzzlePanel::cell_rect(int column, int row) const {
    return grid_.cell_rect(column, row);
}

Point PuzzlePanel::cell_centre(int column, int row) const {
    return grid_.cell_centre(column, row);
}

double PuzzlePanel::column_at(int window_x) const {
    return grid_.column_at(window_x);
}

double PuzzlePanel::row_at(int window_y) const {
    return grid_.row_at(window_y);
}

Point PuzzlePanel::window_point_of(double column, double row) const {
    return grid_.window_point_of(column, row);
}

void PuzzlePanel::adapt_to_puzzle_size() {
    forget_played_clue_extents();
    layout();
    if (on_resize) {
        on_resize();
    }
}

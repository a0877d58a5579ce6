/*
 * Carries out edits on the panel's puzzle: single cells, drawn shapes, flood fills, undo and redo,
 * and the display of hints. apply_mode and flood_fill go through set_cell, which also starts the
 * cell animation, while commit_shape writes to the puzzle directly. record_snapshot stores the
 * grid as a new history entry and clears dirty_; undo and redo move history_pos_ through the
 * entries and leave the rest to restore_from_history. A long hint search is kept in hint_search_
 * and advanced in slices.
 */
#include "model/puzzle.hpp"
#include "ui/puzzle_panel.hpp"
#include "ui/raster.hpp"

#include <algorithm>
#include <deque>

namespace {

constexpr int mode_fill = 0;
constexpr int mode_blank = 1;
constexpr int mode_clear_filled = 2;
constexpr int mode_clear_blank = 3;

} // namespace

void PuzzlePanel::set_cell(int column, int row, CellState new_state) {
    if (!has_cells() || column < 0 || row < 0 || column >= puzzle_->width() ||
        row >= puzzle_->height()) {
        return;
    }
    // The animation arrays run row by row: with 10 columns, column 3 of row 2 is entry 23. The old
    // state has to be saved before the puzzle is written below.
    const std::size_t index = static_cast<std::size_t>(row) * puzzle_->width() + column;
    const CellState old_state = puzzle_->grid.at(column, row).state;
    prev_state_[index] = old_state;
    cell_anim_[index] = 0;
    cells_animating_ = true;
    if (new_state != old_state) {
        dirty_ = true;
    }
    switch (new_state) {
    case CellState::FILLED:
        puzzle_->set_filled(column, row, draw_color_);
        break;
    case CellState::BLANK:
        puzzle_->set_blank(column, row);
        break;
    default:
        puzzle_->set_unknown(column, row);
        break;
    }
}

// Placing acts on unknown cells and clearing on one state, so a stroke in mode_fill that crosses a
// blank cell leaves it blank. A mode outside the four does nothing.
void PuzzlePanel::apply_mode(int mode, int column, int row) {
    if (!has_cells() || column < 0 || row < 0 || column >= puzzle_->width() ||
        row >= puzzle_->height()) {
        return;
    }
    const CellState state = puzzle_->grid.at(column, row).state;
    switch (mode) {
    case mode_fill:
        if (state == CellState::UNKNOWN) {
            set_cell(column, row, CellState::FILLED);
        }
        break;
    case mode_blank:
        if (state == CellState::UNKNOWN) {
            set_cell(column, row, CellState::BLANK);
        }
        break;
    case mode_clear_filled:
        if (state == CellState::FILLED) {
            set_cell(column, row, CellState::UNKNOWN);
        }
        break;
    case mode_clear_blank:
        if (state == CellState::BLANK) {
            set_cell(column, row, CellState::UNKNOWN);
        }
        break;
    default:
        break;
    }
}

std::vector<Point> PuzzlePanel::shape_cells() const {
    return rasterize_shape(tool_, stroke_start_, stroke_end_);
}

// Overwrites filled and blank cells alike, without set_cell's animation bookkeeping. Cells outside
// the grid are skipped one by one, so a shape that leaves the grid and comes back is still drawn
// on both sides.
void PuzzlePanel::commit_shape(bool fill) {
    if (!has_cells()) {
        return;
    }
    for (const Point& cell : shape_cells()) {
        if (cell.x < 0 || cell.y < 0 || cell.x >= puzzle_->width() || cell.y >= puzzle_->height()) {
            continue;
        }
        if (fill) {
            puzzle_->set_filled(cell.x, cell.y, draw_color_);
        } else {
            puzzle_->set_unknown(cell.x, cell.y);
        }
    }
    dirty_ = true;
}

void PuzzlePanel::flood_fill(bool fill) {
    if (!has_cells() || cursor_column_ < 0 || cursor_row_ < 0 ||
        cursor_column_ >= puzzle_->width() || cursor_row_ >= puzzle_->height()) {
        return;
    }
    // Copied, because the fill overwrites this very cell while inside still compares with its old
    // state and colour.
    const Cell seed = puzzle_->grid.at(cursor_column_, cursor_row_);
    const CellState region_state = seed.state;
    const Color region_color = seed.color;
    const CellState new_state = fill ? CellState::FILLED : CellState::UNKNOWN;
    // Stops if the region already looks as asked: filling a filled cell of the draw colour, or
    // clearing an unknown one. A filled region of another colour goes on and is recoloured.
    if (region_state == CellState::FILLED ? (fill && region_color == draw_color_)
                                          : region_state == new_state) {
        return;
    }

    // Every cell set below leaves the region (new state or new colour), so the fill ends.
    auto inside = [&](int column, int row) {
        if (column < 0 || row < 0 || column >= puzzle_->width() || row >= puzzle_->height()) {
            return false;
        }
        const Cell& cell = puzzle_->grid.at(column, row);
        return cell.state == region_state &&
               (region_state != CellState::FILLED || cell.color == region_color);
    };
    // Works in horizontal runs, joined up and down but not diagonally. In an unknown grid of 3 by
    // 2, started at the top left, the first run sets columns 0 to 2 and queues the three cells
    // below; the first of these sets the whole second row, and the other two are dropped by the
    // inside test.
    std::deque<Point> queue{{cursor_column_, cursor_row_}};
    while (!queue.empty()) {
        const Point start = queue.front();
        queue.pop_front();
        if (!inside(start.x, start.y)) {
            continue;
        }
        int left = start.x;
        while (inside(left - 1, start.y)) {
            --left;
        }
        int right = start.x;
        while (inside(right + 1, start.y)) {
            ++right;
        }
        for (int column = left; column <= right; ++column) {
            set_cell(column, start.y, new_state);
            if (inside(column, start.y - 1)) {
                queue.push_back({column, start.y - 1});
            }
            if (inside(column, start.y + 1)) {
                queue.push_back({column, start.y + 1});
            }
        }
    }
}

void PuzzlePanel::record_snapshot() {
    dirty_ = false;
    // Recording after an undo gives up the undone entries: with five entries and history_pos_ at
    // 2, entries 3 and 4 go and the new one becomes entry 3.
    if (!history_.empty() && history_pos_ + 1 < history_.size()) {
        history_.erase(history_.begin() + static_cast<std::ptrdiff_t>(history_pos_) + 1,
                       history_.end());
    }
    while (history_.size() >= history_limit) {
        history_.pop_front();
    }
    history_.push_back(puzzle_->grid.snapshot());
    history_pos_ = history_.size() - 1;
}

void PuzzlePanel::clear_history() {
    history_.clear();
    history_pos_ = 0;
    dirty_ = true;
}

// Entry 0 is the oldest state kept, so a step back needs at least two entries.
void PuzzlePanel::undo() {
    if (!puzzle_ || history_.empty() || history_pos_ == 0) {
        return;
    }
    --history_pos_;
    restore_from_history();
}

void PuzzlePanel::redo() {
    if (!puzzle_ || history_.empty()) {
        return;
    }
    if (history_pos_ + 1 >= history_.size()) {
        history_pos_ = history_.size() - 1;
        return;
    }
    ++history_pos_;
    restore_from_history();
}

// Needs a puzzle and a history_pos_ within the history; undo and redo check both first.
void PuzzlePanel::restore_from_history() {
    puzzle_->restore(history_[history_pos_]);
    // A restore is never recorded as a step of its own; adapting clears dirty.
    if (!size_matches_puzzle()) {
        adapt_to_puzzle_size();
    }
}

// Cancels a running search, or else clears the hints shown, or else starts looking. A search that
// found nothing leaves both lists empty, so the next call searches again.
void PuzzlePanel::toggle_hints() {
    if (hint_search_) {
        hint_search_.reset();
        return;
    }
    if (!hinted_rows_.empty() || !hinted_columns_.empty()) {
        hinted_rows_.clear();
        hinted_columns_.clear();
        return;
    }
    if (!puzzle_) {
        return;
    }
    if (HintSearch::fits_in_a_frame(*puzzle_)) {
        show_hints(HintSearch::find(*puzzle_));
    } else {
        hint_search_ = std::make_unique<HintSearch>(*puzzle_);
        continue_hint_search();
    }
}

std::optional<double> PuzzlePanel::hint_search_progress() const {
    if (!hint_search_) {
        return std::nullopt;
    }
    return hint_search_->share_done();
}

// Needs a search under way. The hints are taken out before the reset destroys the search object.
void PuzzlePanel::continue_hint_search() {
    hint_search_->continue_for(hint_search_budget_);
    if (hint_search_->finished()) {
        show_hints(hint_search_->take());
        hint_search_.reset();
    }
}

void PuzzlePanel::show_hints(HintSearch::Hints hints) {
    hinted_rows_ = std::move(hints.rows);
    hinted_columns_ = std::move(hints.columns);
}

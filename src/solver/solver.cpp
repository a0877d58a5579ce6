#include "solver/solver.hpp"

#include "model/clues.hpp"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr int deductions_per_step = 16;

int slack_of(const ClueList& clues, int length) {
    if (is_empty_line_clues(clues)) {
        return length;
    }
    int slack = length;
    for (std::size_t k = 0; k < clues.size(); ++k) {
        slack -= clues[k].length;
        if (k + 1 < clues.size() && clues[k].color == clues[k + 1].color) {
            --slack;
        }
    }
    return slack;
}

bool clues_use_color(const ClueList& clues, const Color& color) {
    return std::any_of(clues.begin(), clues.end(),
                       [&](const Clue& clue) { return clue.color == color; });
}

// A solution as a picture: filled cells with their colours, every other cell blank. Stale
// colours of blank cells, and unknown cells left in lines that already match, would otherwise
// make one picture look like several.
GridSnapshot picture_snapshot(const PuzzleGrid& grid) {
    PuzzleGrid picture = grid;
    for (Cell& cell : picture.cells) {
        if (!cell.is_filled()) {
            cell = Cell{CellState::BLANK, colors::black};
        }
    }
    return picture.snapshot();
}

} // namespace

Solver::Solver(Puzzle& puzzle) : puzzle_(&puzzle) {
    const int width = puzzle.width();
    const int height = puzzle.height();
    // A file without clues for one direction leaves its lists missing: treat them as empty lines.
    if (puzzle.row_clues.size() < static_cast<std::size_t>(height)) {
        puzzle.row_clues.resize(static_cast<std::size_t>(height));
    }
    if (puzzle.column_clues.size() < static_cast<std::size_t>(width)) {
        puzzle.column_clues.resize(static_cast<std::size_t>(width));
    }
    row_changed_at_.assign(static_cast<std::size_t>(height), 0);
    column_changed_at_.assign(static_cast<std::size_t>(width), 0);
    for (int mode = 0; mode < 2; ++mode) {
        row_deduced_at_[mode].assign(static_cast<std::size_t>(height), -1);
        column_deduced_at_[mode].assign(static_cast<std::size_t>(width), -1);
    }
    row_weights_.assign(static_cast<std::size_t>(height), 1);
    column_weights_.assign(static_cast<std::size_t>(width), 1);
    row_slack_.resize(static_cast<std::size_t>(height));
    column_slack_.resize(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        row_slack_[y] = slack_of(puzzle.row_clues[y], width);
    }
    for (int x = 0; x < width; ++x) {
        column_slack_[x] = slack_of(puzzle.column_clues[x], height);
    }
}

bool Solver::solve_line(const PuzzleLine& line, bool complete) {
    const bool is_row = line.orientation == LineOrientation::ROW;
    long& deduced_at =
        (is_row ? row_deduced_at_ : column_deduced_at_)[complete ? 1 : 0][line.index];
    const long changed_at = (is_row ? row_changed_at_ : column_changed_at_)[line.index];
    if (deduced_at > changed_at && deduced_at > restored_at_) {
        return true;
    }

    LineSolver line_solver(line);
    const bool solved = complete ? line_solver.solve_complete(line_result_)
                                 : line_solver.solve_simple(line_result_);
    if (!solved) {
        return false;
    }
    const int length = line.length();
    bool line_complete = true;
    for (int i = 0; i < length; ++i) {
        const Cell grid_cell = line.cell(i);
        const Cell& deduced = line_result_[i];
        if (grid_cell.is_unknown() && deduced.is_unknown()) {
            line_complete = false;
        }
        // Cells are compared by what they show: a blank cell may still hold an old colour.
        if (same_appearance(grid_cell, deduced) || deduced.is_unknown()) {
            continue;
        }
        changed_ = true;
        const int x = is_row ? i : line.index;
        const int y = is_row ? line.index : i;
        if (is_row) {
            ++column_weights_[i];
        } else {
            ++row_weights_[i];
        }
        set_cell(x, y, deduced);
    }
    if (line_complete) {
        (is_row ? complete_rows_ : complete_columns_).insert(line.index);
    }
    deduced_at = ++clock_;
    return true;
}

void Solver::set_cell(int x, int y, const Cell& cell) {
    if (cell.is_filled()) {
        puzzle_->set_filled(x, y, cell.color);
    } else {
        puzzle_->set_blank(x, y);
    }
    row_changed_at_[y] = column_changed_at_[x] = ++clock_;
}

void Solver::restore(const GridSnapshot& snapshot) {
    const PuzzleGrid& grid = puzzle_->grid;
    if (snapshot.width != grid.width || snapshot.rows != grid.height()) {
        puzzle_->restore(snapshot);
        restored_at_ = ++clock_;
        return;
    }
    // Only the lines whose cells the restore changes need deducing again.
    const long now = ++clock_;
    const std::size_t width = grid.width;
    std::size_t index = 0;
    for (const GridRun& run : snapshot.runs) {
        for (int n = 0; n < run.count && index < grid.cells.size(); ++n, ++index) {
            if (!same_appearance(grid.cells[index], run.cell)) {
                row_changed_at_[index / width] = now;
                column_changed_at_[index % width] = now;
            }
        }
    }
    puzzle_->restore(snapshot);
}

int Solver::pick_line(std::vector<int>& weights) {
    int best = -1;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] > 0 && (best < 0 || weights[i] > weights[best])) {
            best = static_cast<int>(i);
        }
    }
    if (best >= 0) {
        weights[best] = 0;
    }
    return best;
}

bool Solver::has_dirty_lines() const {
    auto positive = [](int weight) { return weight > 0; };
    return std::any_of(row_weights_.begin(), row_weights_.end(), positive) ||
           std::any_of(column_weights_.begin(), column_weights_.end(), positive);
}

bool Solver::step() {
    if (finished_) {
        return true;
    }
    for (int i = 0; i < deductions_per_step; ++i) {
        if (!has_dirty_lines()) {
            break;
        }
        const bool pick_row = i % 2 == 0;
        const int index = pick_line(pick_row ? row_weights_ : column_weights_);
        if (index < 0) {
            continue;
        }
        const PuzzleLine line{puzzle_, index,
                              pick_row ? LineOrientation::ROW : LineOrientation::COLUMN};
        if (!solve_line(line, complete_mode_)) {
            backtrack();
            return false;
        }
    }

    if (complete_rows_.size() == row_weights_.size() &&
        complete_columns_.size() == column_weights_.size()) {
        record_solution();
        if (alternatives_.empty()) {
            finished_ = true;
            show_next_solution();
        } else {
            backtrack();
        }
    }
    if (finished_) {
        return true;
    }

    const bool dirty = has_dirty_lines();
    if (complete_mode_ && !dirty) {
        guess();
        complete_mode_ = false;
        changed_ = false;
    }
    if (changed_) {
        if (complete_mode_) {
            complete_mode_ = false;
            changed_ = false;
        }
    } else if (complete_mode_) {
        return false;
    }
    if (dirty) {
        return false;
    }

    complete_mode_ = true;
    changed_ = false;
    for (std::size_t x = 0; x < column_weights_.size(); ++x) {
        column_weights_[x] = complete_columns_.contains(static_cast<int>(x)) ? 0 : 1;
    }
    for (std::size_t y = 0; y < row_weights_.size(); ++y) {
        row_weights_[y] = complete_rows_.contains(static_cast<int>(y)) ? 0 : 1;
    }
    return false;
}

void Solver::show_next_solution() {
    if (!finished_ || solutions_.empty()) {
        return;
    }
    if (!cycling_started_) {
        cycling_started_ = true;
        current_solution_ = 0;
    } else if (solutions_.size() >= 2) {
        current_solution_ = (current_solution_ + 1) % solutions_.size();
    } else {
        return;
    }
    restore(solutions_[current_solution_]);
}

void Solver::record_solution() {
    GridSnapshot picture = picture_snapshot(puzzle_->grid);
    if (std::find(solutions_.begin(), solutions_.end(), picture) != solutions_.end()) {
        return;
    }
    solutions_.push_back(std::move(picture));
    current_solution_ = 0;
    cycling_started_ = false;
}

void Solver::backtrack() {
    if (alternatives_.empty()) {
        finished_ = true;
        if (solutions_.empty()) {
            no_solution_ = true;
        } else {
            show_next_solution();
        }
        return;
    }
    const GuessRecord& record = alternatives_.back();
    restore(record.snapshot);
    std::fill(row_weights_.begin(), row_weights_.end(), 0);
    std::fill(column_weights_.begin(), column_weights_.end(), 0);
    row_weights_[record.y] = 1;
    column_weights_[record.x] = 1;
    rebuild_complete_sets();
    alternatives_.pop_back();
    --depth_;
}

void Solver::rebuild_complete_sets() {
    complete_rows_.clear();
    complete_columns_.clear();
    for (int x = 0; x < puzzle_->width(); ++x) {
        if (PuzzleLine{puzzle_, x, LineOrientation::COLUMN}.is_satisfied()) {
            complete_columns_.insert(x);
        }
    }
    for (int y = 0; y < puzzle_->height(); ++y) {
        if (PuzzleLine{puzzle_, y, LineOrientation::ROW}.is_satisfied()) {
            complete_rows_.insert(y);
        }
    }
}

bool Solver::is_known_or_edge(int x, int y) const {
    const PuzzleGrid& grid = puzzle_->grid;
    if (x < 0 || y < 0 || x >= static_cast<int>(grid.width) ||
        y >= static_cast<int>(grid.height())) {
        return true;
    }
    return !grid.cells[static_cast<std::size_t>(y) * grid.width + x].is_unknown();
}

int Solver::guess_score(int x, int y) const {
    const PuzzleGrid& grid = puzzle_->grid;
    if (x < 0 || y < 0 || x >= static_cast<int>(grid.width) ||
        y >= static_cast<int>(grid.height()) ||
        !grid.cells[static_cast<std::size_t>(y) * grid.width + x].is_unknown()) {
        return -1;
    }
    const int row_score = row_slack_[y] + 2 * static_cast<int>(puzzle_->row_clues[y].size());
    const int column_score =
        column_slack_[x] + 2 * static_cast<int>(puzzle_->column_clues[x].size());
    int score = std::max(row_score, column_score) + 3 * std::min(row_score, column_score) + 4;
    score -= is_known_or_edge(x - 1, y) ? 1 : 0;
    score -= is_known_or_edge(x, y - 1) ? 1 : 0;
    score -= is_known_or_edge(x + 1, y) ? 1 : 0;
    score -= is_known_or_edge(x, y + 1) ? 1 : 0;
    return score;
}

void Solver::guess() {
    int best_x = -1;
    int best_y = -1;
    int best_score = -1;
    for (int y = 0; y < puzzle_->height(); ++y) {
        for (int x = 0; x < puzzle_->width(); ++x) {
            const int score = guess_score(x, y);
            if (score != -1 && (best_score == -1 || score < best_score)) {
                best_score = score;
                best_x = x;
                best_y = y;
            }
        }
    }
    if (best_score == -1) {
        throw std::runtime_error("Solver::guess: guess called on finished puzzle");
    }
    const int x = best_x;
    const int y = best_y;

    auto push_alternative = [&] {
        alternatives_.push_back(GuessRecord{puzzle_->grid.snapshot(), y, x});
        ++depth_;
        max_depth_ = std::max(max_depth_, depth_);
    };
    set_cell(x, y, Cell{CellState::BLANK, colors::black});
    push_alternative();
    ++guess_count_;

    const std::vector<PaletteEntry>& entries = puzzle_->palette.entries();
    std::size_t first = 0;
    if (!entries.empty() && entries.front().name == background_name) {
        first = 1;
    }
    const Color first_color = first < entries.size() ? entries[first].color : colors::black;
    for (std::size_t i = first + 1; i < entries.size(); ++i) {
        // Skipped, not the end of the list: entries are in luminance order, so behind a
        // background darker than white come colours the clues may use.
        if (entries[i].name == background_name) {
            continue;
        }
        const Color& color = entries[i].color;
        if (clues_use_color(puzzle_->row_clues[y], color) &&
            clues_use_color(puzzle_->column_clues[x], color)) {
            set_cell(x, y, Cell{CellState::FILLED, color});
            push_alternative();
        }
    }
    set_cell(x, y, Cell{CellState::FILLED, first_color});
    column_weights_[x] = 1;
    row_weights_[y] = 1;
}

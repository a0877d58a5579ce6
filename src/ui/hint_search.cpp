/*
 * Walks the lines of a puzzle by a single counter, columns first and rows after them, and asks the
 * line solver about each. If a whole pass with the simple deductions finds nothing, the counter
 * starts again for a second pass with the complete ones. find runs the steps to the end, while
 * continue_for spreads the same steps over several calls.
 */
#include "ui/hint_search.hpp"

#include "model/puzzle_line.hpp"
#include "solver/line_solver.hpp"

#include <algorithm>

namespace {

bool line_needs_hint(Puzzle& puzzle, int index, bool is_row, bool complete) {
    const std::size_t clue_lists = is_row ? puzzle.row_clues.size() : puzzle.column_clues.size();
    if (index < 0 || static_cast<std::size_t>(index) >= clue_lists) {
        return false;
    }
    const PuzzleLine line{&puzzle, index, is_row ? LineOrientation::ROW : LineOrientation::COLUMN};
    const LineSolver solver(line);
    LineResult result;
    if (!(complete ? solver.solve_complete(result) : solver.solve_simple(result))) {
        return false;
    }
    const int length = std::min<int>(line.length(), static_cast<int>(result.size()));
    // Cells the solver leaves unknown say nothing new; a hint needs a deduced cell that looks
    // different from the present one.
    for (int i = 0; i < length; ++i) {
        if (result[i].state != CellState::UNKNOWN && !same_appearance(result[i], line.cell(i))) {
            return true;
        }
    }
    return false;
}

} // namespace

bool HintSearch::fits_in_a_frame(const Puzzle& puzzle) {
    return static_cast<long long>(puzzle.width()) * puzzle.height() <= largest_search_at_once;
}

HintSearch::Hints HintSearch::find(Puzzle& puzzle) {
    HintSearch search(puzzle);
    while (!search.finished()) {
        search.look_at_next_line();
    }
    return search.take();
}

HintSearch::HintSearch(Puzzle& puzzle)
    : puzzle(&puzzle), line_count(puzzle.width() + puzzle.height()) {
    // A puzzle without lines is finished from the start, which also keeps share_done from dividing
    // by zero.
    done = line_count == 0;
}

void HintSearch::continue_for(std::chrono::steady_clock::duration budget) {
    const auto end = std::chrono::steady_clock::now() + budget;
    do {
        look_at_next_line();
    } while (!done && std::chrono::steady_clock::now() < end);
}

void HintSearch::look_at_next_line() {
    if (done) {
        return;
    }
    const int width = puzzle->width();
    if (next_line < width) {
        if (line_needs_hint(*puzzle, next_line, false, complete_pass)) {
            found.columns.insert(next_line);
        }
    } else if (line_needs_hint(*puzzle, next_line - width, true, complete_pass)) {
        found.rows.insert(next_line - width);
    }
    if (++next_line < line_count) {
        return;
    }
    // Any find in the simple pass ends the search, but only after that pass has covered every
    // line.
    if (complete_pass || !found.rows.empty() || !found.columns.empty()) {
        done = true;
        return;
    }
    complete_pass = true;
    next_line = 0;
}

double HintSearch::share_done() const {
    if (done) {
        return 1.0;
    }
    // With 15 lines, 3 of them looked at in the second pass, this gives 0.5 + 0.5 * 3 / 15 = 0.6.
    return (complete_pass ? 0.5 : 0.0) + 0.5 * next_line / line_count;
}

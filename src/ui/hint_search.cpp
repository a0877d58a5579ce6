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
    return search(puzzle, nullptr, nullptr);
}

HintSearch::Hints HintSearch::search(Puzzle& puzzle, const std::atomic<bool>* cancelled,
                                     std::atomic<int>* lines_done) {
    Hints hints;
    for (const bool complete : {false, true}) {
        for (int column = 0; column < puzzle.width(); ++column) {
            if (cancelled && *cancelled) {
                return {};
            }
            if (line_needs_hint(puzzle, column, false, complete)) {
                hints.columns.insert(column);
            }
            if (lines_done) {
                *lines_done += 1;
            }
        }
        for (int row = 0; row < puzzle.height(); ++row) {
            if (cancelled && *cancelled) {
                return {};
            }
            if (line_needs_hint(puzzle, row, true, complete)) {
                hints.rows.insert(row);
            }
            if (lines_done) {
                *lines_done += 1;
            }
        }
        if (!hints.rows.empty() || !hints.columns.empty()) {
            break;
        }
    }
    return hints;
}

HintSearch::HintSearch(const Puzzle& puzzle)
    : copy(puzzle), line_count(puzzle.width() + puzzle.height()) {
    worker = std::thread([this] {
        found = search(copy, &cancelled, &lines_done);
        done = true;
    });
}

HintSearch::~HintSearch() {
    cancelled = true;
    worker.join();
}

double HintSearch::share_done() const {
    if (done) {
        return 1.0;
    }
    return line_count == 0 ? 0.0 : 0.5 * lines_done / line_count;
}

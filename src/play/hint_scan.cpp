// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/hint_scan.hpp"

#include "solver/line_deduction.hpp"

#include <algorithm>

// Finds the line to hint at by deducing one line per step, the columns first and then the rows,
// keeping the first contradiction and the best-ranked line so far. finish() takes all the steps at
// once; a caller that must stay responsive takes them singly and reads share_done() between them.
// take_found() then moves the collected cells out into a hint, so it is meant to be called once,
// after the last step. The line count is fixed here, so the puzzle's size has to hold for the
// whole scan.
HintScan::HintScan(Puzzle& puzzle)
    : puzzle(&puzzle), line_count(puzzle.width() + puzzle.height()) {}

bool HintScan::fits_in_a_frame(const Puzzle& puzzle) {
    // Widened before multiplying, so two large sizes cannot overflow an int.
    return static_cast<long long>(puzzle.width()) * puzzle.height() <= largest_scan_at_once;
}

void HintScan::finish() {
    while (!finished()) {
        look_at_next_line();
    }
}

double HintScan::share_done() const {
    return line_count == 0 ? 1.0 : static_cast<double>(next_line) / line_count;
}

void HintScan::look_at_next_line() {
    if (finished()) {
        return;
    }
    const int width = puzzle->width();
    const bool is_column = next_line < width;
    // With a width of 5, step 7 is row 2.
    const int index = is_column ? next_line : next_line - width;
    ++next_line;
    const LineOrientation orientation = is_column ? LineOrientation::COLUMN : LineOrientation::ROW;
    const PuzzleLine line{puzzle, index, orientation};
    const std::optional<LineResult> result = deduce_line(line, scratch);
    if (!result) {
        // Only the first contradiction is kept; chosen() prefers it to any deduction.
        if (!contradiction) {
            contradiction = line;
        }
        return;
    }
    // A line that already matches its clue only has blanks left to mark, which teaches
    // little: it comes after every other line.
    const bool complete = line.is_satisfied();
    std::vector<GridPoint> fills;
    std::vector<Color> fill_colors;
    std::vector<GridPoint> empties;
    const int length = std::min<int>(line.length(), static_cast<int>(result->size()));
    for (int i = 0; i < length; ++i) {
        const Cell& deduced = (*result)[i];
        if (deduced.is_unknown() || !line.cell(i).is_unknown()) {
            continue;
        }
        const GridPoint at =
            orientation == LineOrientation::ROW ? GridPoint{i, index} : GridPoint{index, i};
        if (deduced.is_filled()) {
            fills.push_back(at);
            fill_colors.push_back(deduced.color);
        } else {
            empties.push_back(at);
        }
    }
    // Lines that fill, then lines that empty, then complete lines, each by its count of
    // cells; no count reaches the longest line's length.
    const int tier_size = std::max(puzzle->width(), puzzle->height()) + 1;
    // In a 20 by 15 puzzle tier_size is 21: filling one cell ranks 43, emptying 20 cells ranks 41,
    // and emptying 20 in a complete line ranks 20.
    const int tier = !fills.empty() ? 2 : complete ? 0 : 1;
    const int count = static_cast<int>(fills.empty() ? empties.size() : fills.size());
    const int rank = count == 0 ? 0 : tier * tier_size + count;
    // A line with nothing new ranks 0 and so is never chosen.
    if (rank > best_rank) {
        best_rank = rank;
        best_line = line;
        if (!fills.empty()) {
            best_kind = HintKind::FILL;
            best_cells = std::move(fills);
            best_colors = std::move(fill_colors);
        } else {
            best_kind = HintKind::EMPTY;
            best_cells = std::move(empties);
            best_colors.clear();
        }
    }
}

std::optional<FoundHint> HintScan::take_found() {
    const std::optional<PuzzleLine>& line = chosen();
    if (!line) {
        return std::nullopt;
    }
    FoundHint found{line->orientation,
                    line->index,
                    found_contradiction() ? HintKind::CONFLICT : best_kind,
                    {},
                    {}};
    if (!found.contradiction()) {
        found.cells = take_cells();
        found.colors = std::move(best_colors);
    }
    return found;
}

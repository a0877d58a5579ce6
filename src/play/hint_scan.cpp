// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/hint_scan.hpp"

#include "solver/line_deduction.hpp"

#include <algorithm>

HintScan::HintScan(Puzzle& puzzle)
    : puzzle(&puzzle), line_count(puzzle.width() + puzzle.height()) {}

bool HintScan::fits_in_a_frame(const Puzzle& puzzle) {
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
    const int index = is_column ? next_line : next_line - width;
    ++next_line;
    const LineOrientation orientation = is_column ? LineOrientation::COLUMN : LineOrientation::ROW;
    const PuzzleLine line{puzzle, index, orientation};
    const std::optional<LineResult> result = deduce_line(line, scratch);
    if (!result) {
        if (!contradiction) {
            contradiction = line;
        }
        return;
    }
    std::vector<GridPoint> cells;
    const int length = std::min<int>(line.length(), static_cast<int>(result->size()));
    for (int i = 0; i < length; ++i) {
        if (!(*result)[i].is_unknown() && !same_appearance((*result)[i], line.cell(i))) {
            cells.push_back(orientation == LineOrientation::ROW ? GridPoint{i, index}
                                                                : GridPoint{index, i});
        }
    }
    if (static_cast<int>(cells.size()) > best_count) {
        best_count = static_cast<int>(cells.size());
        best_line = line;
        best_cells = std::move(cells);
    }
}

std::optional<FoundHint> HintScan::take_found() {
    const std::optional<PuzzleLine>& line = chosen();
    if (!line) {
        return std::nullopt;
    }
    FoundHint found{line->orientation, line->index, found_contradiction(), {}};
    if (!found.contradiction) {
        found.cells = take_cells();
    }
    return found;
}

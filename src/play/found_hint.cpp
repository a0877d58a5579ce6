// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/found_hint.hpp"

namespace {

bool is_mistake(const Cell& cell, const Cell& expected) {
    if (cell.is_filled()) {
        return !expected.is_filled() || !(expected.color == cell.color);
    }
    return cell.is_blank() && expected.is_filled();
}

std::string cells_phrase(std::size_t count, const char* one, const char* many) {
    return count == 1 ? std::string("this cell ") + one
                      : "these " + std::to_string(count) + " cells " + many;
}

} // namespace

std::string hint_message(const FoundHint& hint) {
    const std::string line = (hint.orientation == LineOrientation::ROW ? "Row " : "Column ") +
                             std::to_string(hint.index + 1);
    switch (hint.kind) {
    case HintKind::CONFLICT:
        return line + " cannot match its clue";
    case HintKind::WRONG:
        return line + ": " + cells_phrase(hint.cells.size(), "is wrong", "are wrong");
    case HintKind::EMPTY:
        return line + ": " + cells_phrase(hint.cells.size(), "must be empty", "must be empty");
    case HintKind::FILL:
        break;
    }
    return line + ": " + cells_phrase(hint.cells.size(), "must be filled", "must be filled");
}

std::optional<FoundHint> find_wrong_cells(const PuzzleGrid& cells, const PuzzleGrid& solution) {
    if (cells.width() != solution.width() || cells.cells().size() != solution.cells().size() ||
        cells.width() == 0) {
        return std::nullopt;
    }
    const int width = static_cast<int>(cells.width());
    const int height = static_cast<int>(cells.cells().size()) / width;
    for (int row = 0; row < height; ++row) {
        FoundHint found{LineOrientation::ROW, row, HintKind::WRONG, {}, {}};
        for (int column = 0; column < width; ++column) {
            if (is_mistake(cells.at(column, row), solution.at(column, row))) {
                found.cells.push_back({column, row});
            }
        }
        if (!found.cells.empty()) {
            return found;
        }
    }
    return std::nullopt;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/found_hint.hpp"

#include "text/translate.hpp"

namespace {

// Puts hints into words and looks for the player's mistakes. The search compares the cells with
// the solution row by row and returns its finding as a hint of kind WRONG, which is worded like
// the other kinds. A filled cell is a mistake where the solution has none or another colour, a
// blank one where the solution is filled; an unknown cell is never one.
bool is_mistake(const Cell& cell, const Cell& expected) {
    if (cell.is_filled()) {
        return !expected.is_filled() || !(expected.color == cell.color);
    }
    return cell.is_blank() && expected.is_filled();
}

} // namespace

// Each message is a whole sentence for its line kind and count, so that a translation can put
// the line, the count and the verb in its own order. One cell has a sentence of its own
// ("this cell"); the plural entries, whose singular form English never shows, serve the
// counts that other languages write in a singular form.
std::string hint_message(const FoundHint& hint) {
    const bool row = hint.orientation == LineOrientation::ROW;
    // Lines are indexed from 0 but shown from 1: index 4 reads "Row 5".
    const std::string line = std::to_string(hint.index + 1);
    const std::size_t n = hint.cells.size();
    const std::string count = std::to_string(n);
    switch (hint.kind) {
    // A conflict concerns the whole line, so its sentence leaves the cell count out.
    case HintKind::CONFLICT:
        return fill_in(row ? tr("Row {0} cannot match its clue")
                           : tr("Column {0} cannot match its clue"),
                       {line});
    case HintKind::WRONG:
        if (n == 1) {
            return fill_in(row ? tr("Row {0}: this cell is wrong")
                               : tr("Column {0}: this cell is wrong"),
                           {line});
        }
        // The number n selects the plural form, while its text fills {1}; the arguments must stay
        // in the order line, count.
        return fill_in(
            row ? tr_plural("Row {0}: {1} cell is wrong", "Row {0}: these {1} cells are wrong", n)
                : tr_plural("Column {0}: {1} cell is wrong",
                            "Column {0}: these {1} cells are wrong", n),
            {line, count});
    case HintKind::EMPTY:
        if (n == 1) {
            return fill_in(row ? tr("Row {0}: this cell must be empty")
                               : tr("Column {0}: this cell must be empty"),
                           {line});
        }
        return fill_in(row ? tr_plural("Row {0}: {1} cell must be empty",
                                       "Row {0}: these {1} cells must be empty", n)
                           : tr_plural("Column {0}: {1} cell must be empty",
                                       "Column {0}: these {1} cells must be empty", n),
                       {line, count});
    // Filling is worded after the switch, so that the function ends in a return whatever the kind
    // holds.
    case HintKind::FILL:
        break;
    }
    if (n == 1) {
        return fill_in(row ? tr("Row {0}: this cell must be filled")
                           : tr("Column {0}: this cell must be filled"),
                       {line});
    }
    return fill_in(row ? tr_plural("Row {0}: {1} cell must be filled",
                                   "Row {0}: these {1} cells must be filled", n)
                       : tr_plural("Column {0}: {1} cell must be filled",
                                   "Column {0}: these {1} cells must be filled", n),
                   {line, count});
}

// Reports the topmost row with mistakes, with all its wrong cells. Mistakes in lower rows come up
// in later calls, once the rows above are right. Nothing is returned when no cell is wrong or the
// grids differ in size.
std::optional<FoundHint> find_wrong_cells(const PuzzleGrid& cells, const PuzzleGrid& solution) {
    // Equal widths and equal cell counts mean equal heights too. Width 0 is refused because the
    // height is found by dividing by it: 12 cells at width 4 make 3 rows.
    if (cells.width() != solution.width() || cells.cells().size() != solution.cells().size() ||
        cells.width() == 0) {
        return std::nullopt;
    }
    const int width = static_cast<int>(cells.width());
    const int height = static_cast<int>(cells.cells().size()) / width;
    for (int row = 0; row < height; ++row) {
        // Each row starts a new hint, so its cells all belong to the line it names.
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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/puzzle.hpp"

#include "model/clues.hpp"
#include "model/puzzle_line.hpp"

#include <algorithm>
#include <cassert>
#include <set>
#include <span>
#include <stdexcept>

namespace {

// Keeps a puzzle's cells, clue lists and solved lines in step. Edits write the grid and note the
// touched lines; clues and solved sets follow only when update_lines drains those notes, so
// between the two they describe the earlier cells. Its flag picks the direction: true derives
// clues from cells, false judges cells by clues. A change of size cannot wait, because old indices
// and lists no longer match the grid, so it clears everything and recomputes at once.
constexpr int new_puzzle_size = 10;

// The grid's own test is on the row-major index only; a cell change must also refuse an x
// beyond the width.
void require_cell(const Puzzle& puzzle, int x, int y) {
    // In a grid 10 wide, (10, 0) has row-major index 10, which is the cell (0, 1), so a test on
    // the index alone would accept it.
    if (x < 0 || x >= puzzle.width() || y < 0 || y >= puzzle.height()) {
        throw std::out_of_range("PuzzleGrid::at: attempted to access invalid puzzle cell");
    }
}

} // namespace

Puzzle::Puzzle(const ColorPalette& puzzle_palette)
    : grid(new_puzzle_size, new_puzzle_size), palette(puzzle_palette) {
    // update_lines computes only dirty lines, so without this the new clue lists would stay empty.
    mark_all_dirty();
    update_lines(true);
}

void Puzzle::set_filled(int x, int y, const Color& color) {
    // Checked before any write, so a throw leaves both the grid and the dirty sets as they were.
    require_cell(*this, x, y);
    grid.set(x, y, Cell{CellState::FILLED, color});
    dirty_rows.insert(y);
    dirty_columns.insert(x);
}

void Puzzle::set_unknown(int x, int y) {
    require_cell(*this, x, y);
    // The old colour stays in the cell, unlike in clear_cells, which stores default cells. Two
    // unknown cells can therefore compare unequal in restore.
    grid.set(x, y, Cell{CellState::UNKNOWN, grid.at(x, y).color});
    dirty_rows.insert(y);
    dirty_columns.insert(x);
}

void Puzzle::set_blank(int x, int y) {
    require_cell(*this, x, y);
    grid.set(x, y, Cell{CellState::BLANK, grid.at(x, y).color});
    dirty_rows.insert(y);
    dirty_columns.insert(x);
}

void Puzzle::clear_cells() {
    for (Cell& cell : grid.edit_cells()) {
        cell = Cell{};
    }
    mark_all_dirty();
}

// Adds to the sets without clearing them, so indices from a larger grid must be removed
// beforehand.
void Puzzle::mark_all_dirty() {
    for (int x = 0; x < width(); ++x) {
        dirty_columns.insert(x);
    }
    for (int y = 0; y < height(); ++y) {
        dirty_rows.insert(y);
    }
}

void Puzzle::shift(int dx, int dy) {
    const int w = width();
    const int h = height();
    // The cells go to a second vector because moving them in place would overwrite some not yet
    // read. With shift(1, 0), column 9 of a grid 10 wide is lost and column 0 keeps default cells.
    std::vector<Cell> moved(grid.cells().size());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int to_x = x + dx;
            const int to_y = y + dy;
            if (to_x >= 0 && to_x < w && to_y >= 0 && to_y < h) {
                moved[static_cast<std::size_t>(to_y) * w + to_x] = grid.at(x, y);
            }
        }
    }
    grid = PuzzleGrid(grid.width(), std::move(moved));
    mark_all_dirty();
}

void Puzzle::resize(int new_width, int new_height) {
    if (new_width < 0 || new_height < 0) {
        throw std::out_of_range("Puzzle::resize: invalid size");
    }
    const PuzzleGrid old = grid;
    const int old_width = width();
    const int old_height = height();
    std::vector<Cell> cells(static_cast<std::size_t>(new_width) * new_height);
    for (int y = 0; y < std::min(old_height, new_height); ++y) {
        for (int x = 0; x < std::min(old_width, new_width); ++x) {
            // The row stride changes with the width: going from 10 to 12 columns, cell (0, 1)
            // moves from index 10 to 12.
            cells[static_cast<std::size_t>(y) * new_width + x] = old.at(x, y);
        }
    }
    grid = PuzzleGrid(static_cast<uint32_t>(new_width), std::move(cells));
    recompute_lines_for_new_size();
}

// Clues and line sets of the old size mean nothing now: start over from the cells.
void Puzzle::recompute_lines_for_new_size() {
    // update_lines sizes the clue lists only when they are empty, so they must be cleared for the
    // new size to take effect.
    row_clues.clear();
    column_clues.clear();
    dirty_rows.clear();
    dirty_columns.clear();
    // Recomputing clues does not refill the solved sets; that takes a later update_lines(false)
    // over dirty lines.
    solved_rows.clear();
    solved_columns.clear();
    mark_all_dirty();
    update_lines(true);
}

void Puzzle::restore(const GridSnapshot& snapshot) {
    const std::size_t size = static_cast<std::size_t>(snapshot.width) * snapshot.rows;
    if (snapshot.width != grid.width() || snapshot.rows != grid.height() ||
        grid.cells().size() != size) {
        std::vector<Cell> cells;
        cells.reserve(size);
        for (const GridRun& run : snapshot.runs) {
            // A negative count is taken as 0; converted directly to size_t it would become a huge
            // length.
            cells.insert(cells.end(), static_cast<std::size_t>(std::max(run.count, 0)), run.cell);
        }
        // A snapshot whose runs do not add up to its size still yields a grid of that size.
        cells.resize(size);
        grid = PuzzleGrid(snapshot.width, std::move(cells));
        recompute_lines_for_new_size();
        // The recompute has just emptied the dirty sets. Marking all lines again lets the next
        // update_lines(false) check each of them and fill the solved sets.
        mark_all_dirty();
        return;
    }
    // The cells are written over in place, and only the lines whose cells changed need
    // checking again: an undo on a large puzzle usually touches a few, and building the
    // grid anew would cost more than the whole comparison.
    const std::size_t columns = snapshot.width;
    std::vector<bool> changed_rows(snapshot.rows, false);
    std::vector<bool> changed_columns(columns, false);
    std::size_t index = 0;
    // Taken at the first difference, so that an undo that changes nothing keeps the revision.
    std::span<Cell> written;
    const auto put = [&](const Cell& cell, std::size_t count) {
        // index carries on from run to run, and the cap at size cuts off runs that go past the
        // grid.
        for (const std::size_t end = std::min(size, index + count); index < end; ++index) {
            if (!(grid.cells()[index] == cell)) {
                if (written.empty()) {
                    written = grid.edit_cells();
                }
                written[index] = cell;
                // With 5 columns, index 13 is row 2, column 3. An empty grid never enters the
                // loop, so there is no division by zero.
                changed_rows[index / columns] = true;
                changed_columns[index % columns] = true;
            }
        }
    };
    for (const GridRun& run : snapshot.runs) {
        put(run.cell, static_cast<std::size_t>(std::max(run.count, 0)));
    }
    // Runs that end early leave a remainder, which becomes default cells as in the branch above.
    put(Cell{}, size - index);
    for (std::size_t row = 0; row < changed_rows.size(); ++row) {
        if (changed_rows[row]) {
            dirty_rows.insert(static_cast<int>(row));
        }
    }
    for (std::size_t column = 0; column < columns; ++column) {
        if (changed_columns[column]) {
            dirty_columns.insert(static_cast<int>(column));
        }
    }
}

void Puzzle::update_lines(bool recompute) {
    if (row_clues.empty()) {
        row_clues.resize(static_cast<std::size_t>(height()));
    }
    if (column_clues.empty()) {
        column_clues.resize(static_cast<std::size_t>(width()));
    }
    while (!dirty_rows.empty()) {
        const int row = *dirty_rows.begin();
        update_line(row, LineOrientation::ROW, recompute);
        // Erased only after the update, so a line whose update throws stays dirty.
        dirty_rows.erase(row);
    }
    while (!dirty_columns.empty()) {
        const int column = *dirty_columns.begin();
        update_line(column, LineOrientation::COLUMN, recompute);
        dirty_columns.erase(column);
    }
    assert(is_consistent());
}

bool Puzzle::is_consistent() const {
    const auto lines_fit = [](const std::vector<ClueList>& clues, int lines) {
        return clues.empty() || clues.size() == static_cast<std::size_t>(lines);
    };
    const auto indices_fit = [](const std::set<int>& indices, int lines) {
        // The set is ordered, so checking its smallest and largest index covers the rest.
        return indices.empty() || (*indices.begin() >= 0 && *indices.rbegin() < lines);
    };
    return grid.cells().size() == grid.width() * grid.height() && lines_fit(row_clues, height()) &&
           lines_fit(column_clues, width()) && indices_fit(dirty_rows, height()) &&
           indices_fit(dirty_columns, width()) && indices_fit(solved_rows, height()) &&
           indices_fit(solved_columns, width());
}

void Puzzle::update_line(int index, LineOrientation orientation, bool recompute) {
    if (recompute) {
        // This path leaves the solved sets untouched. clues uses at(), so an index without a list
        // throws.
        clues(orientation, index) = compute_clues(grid, orientation, index);
        return;
    }
    const bool satisfied = PuzzleLine{this, index, orientation}.is_satisfied();
    std::set<int>& solved = orientation == LineOrientation::ROW ? solved_rows : solved_columns;
    if (satisfied) {
        solved.insert(index);
    } else {
        solved.erase(index);
    }
}

// Relies on the row clues being current. Rows alone are enough, since every cell lies in one. The
// colour of a zero clue counts as used too.
void Puzzle::remove_unused_colors() {
    std::set<Color> used;
    for (const ClueList& clues : row_clues) {
        for (const Clue& clue : clues) {
            used.insert(clue.color);
        }
    }
    // Names are copied out first because erasing entries inside the loop would change the palette
    // being iterated.
    std::vector<std::string> unused;
    for (const PaletteEntry& entry : palette) {
        if (entry.name != background_name && !used.contains(entry.color)) {
            unused.push_back(entry.name);
        }
    }
    for (const std::string& name : unused) {
        palette.erase(name);
    }
}

// The key must match exactly, so "Title" does not find "title". A stored empty text is returned as
// such, distinct from nullopt.
std::optional<std::string> Puzzle::property(const std::string& key) const {
    auto found = properties.find(key);
    if (found == properties.end()) {
        return std::nullopt;
    }
    return found->second;
}

// Comparing counts is enough because the sets hold distinct indices within the grid. With no rows
// and no columns the result is true.
bool Puzzle::is_solved() const {
    return solved_rows.size() == static_cast<std::size_t>(height()) &&
           solved_columns.size() == static_cast<std::size_t>(width());
}

const ClueList& Puzzle::clues(LineOrientation orientation, int index) const {
    const std::vector<ClueList>& lists =
        orientation == LineOrientation::ROW ? row_clues : column_clues;
    // The lists are empty until update_lines or a reader fills them, and until then any index
    // throws std::out_of_range.
    return lists.at(static_cast<std::size_t>(index));
}

ClueList& Puzzle::clues(LineOrientation orientation, int index) {
    std::vector<ClueList>& lists = orientation == LineOrientation::ROW ? row_clues : column_clues;
    return lists.at(static_cast<std::size_t>(index));
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/clue.hpp"
#include "model/color_palette.hpp"
#include "model/grid_snapshot.hpp"
#include "model/line_orientation.hpp"
#include "model/puzzle_grid.hpp"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// A puzzle: its cells, the clues of every row and column, its palette and its text
// properties. Cell changes only mark their row and column dirty; update_lines later either
// recomputes the clues of the dirty lines (editing) or checks them against their clues
// (playing), which maintains the solved rows and columns.
struct Puzzle {
    PuzzleGrid grid;
    std::vector<ClueList> row_clues;
    std::vector<ClueList> column_clues;
    ColorPalette palette = default_palette();
    // Keys are lower case: "title", "by", "collection", "id", "copyright", "catalogue", ...
    std::map<std::string, std::string> properties;
    std::set<int> dirty_rows;
    std::set<int> dirty_columns;
    std::set<int> solved_rows;
    std::set<int> solved_columns;

    // No cells, the default palette; what the file readers fill.
    Puzzle() = default;
    // A new 10 x 10 puzzle of unknown cells whose clues are all the single zero clue.
    explicit Puzzle(const ColorPalette& puzzle_palette);

    int width() const { return static_cast<int>(grid.width()); }
    int height() const { return static_cast<int>(grid.height()); }

    // Each throws the PuzzleGrid::at error, changing nothing, when (x, y) is outside the grid.
    void set_filled(int x, int y, const Color& color);
    void set_unknown(int x, int y);
    void set_blank(int x, int y);

    void clear_cells();
    void mark_all_dirty();
    // Moves every cell by (dx, dy); cells moved off the grid are lost, vacated ones unknown.
    void shift(int dx, int dy);
    // Keeps the top-left region and rebuilds every clue list from the cells.
    void resize(int new_width, int new_height);
    // Takes the cells of the snapshot; a change of size rebuilds the clue lists.
    void restore(const GridSnapshot& snapshot);

    // Processes the dirty rows, then the dirty columns, smallest index first.
    void update_lines(bool recompute);
    void update_line(int index, LineOrientation orientation, bool recompute);

    // Drops palette entries (except the background) whose colour no row clue uses.
    void remove_unused_colors();

    std::optional<std::string> property(const std::string& key) const;

    // Every row and every column matched its clues at its last check.
    bool is_solved() const;

    // The record's invariants: each clue vector empty or one list per line, and every index
    // in the dirty and solved sets a line of the grid. Asserted after each change of size
    // and each update of the lines.
    bool is_consistent() const;

    const ClueList& clues(LineOrientation orientation, int index) const;
    ClueList& clues(LineOrientation orientation, int index);

private:
    void recompute_lines_for_new_size();
};

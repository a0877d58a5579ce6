// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/clue.hpp"
#include "model/color_palette.hpp"
#include "model/puzzle_grid.hpp"

#include <map>
#include <string>
#include <vector>

// What a format reader fills before it becomes a Puzzle.
struct PuzzleData {
    int width = 0;
    int height = 0;
    std::vector<ClueList> row_clues;
    std::vector<ClueList> column_clues;
    ColorPalette palette = default_palette();
    std::map<std::string, std::string> properties;
    // The picture the author drew, for formats that can carry one; no cells when absent.
    PuzzleGrid goal;
};

// What the file browser shows before a puzzle is opened; readers fill what their format has.
struct PuzzleSummary {
    std::string title;
    std::string by;
    int width = 0;
    int height = 0;
    std::string collection;
    std::string id;
    bool multicolor = false;
    // How many puzzles the file holds; only the first is opened.
    int puzzle_count = 1;
};

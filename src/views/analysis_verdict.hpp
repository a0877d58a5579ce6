#pragma once

#include "model/grid_snapshot.hpp"
#include "platform/geometry.hpp"

#include <string>
#include <vector>

// What an analysis found out about the clues of a drawing, and where the first two
// solutions differ: the cells where the puzzle needs another clue.
struct AnalysisVerdict {
    enum Kind { UNIQUE, NEEDS_GUESSING, NOT_UNIQUE, NO_SOLUTION };

    Kind kind = UNIQUE;
    // (column, row) of every cell that differs between the first two solutions, row by row.
    std::vector<Point> differing_cells;
};

// The line the editor's side bar shows for a verdict.
std::string verdict_text(AnalysisVerdict::Kind kind);

// The cells whose state or colour differs between two snapshots of the same grid size.
std::vector<Point> differing_cells(const GridSnapshot& first, const GridSnapshot& second);

// A count with a comma between groups of three digits: 1,000.
std::string grouped_count(std::size_t count);

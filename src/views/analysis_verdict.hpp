// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/grid_snapshot.hpp"
#include "platform/geometry.hpp"

#include <optional>
#include <string>
#include <vector>

struct AnalysisResult;

// What an analysis found out about the clues of a drawing, and where the first two
// solutions differ: the cells where the puzzle needs another clue.
struct AnalysisVerdict {
    enum Kind { UNIQUE, NEEDS_GUESSING, NOT_UNIQUE, NO_SOLUTION };

    Kind kind = UNIQUE;
    // (column, row) of every cell that differs between the first two solutions, row by row.
    std::vector<Point> differing_cells;
};

// The verdict of an analysis asked for two solutions; nothing while it is not known (an
// error, or fewer than two solutions without the proof that there are no more).
std::optional<AnalysisVerdict> verdict_of(const AnalysisResult& result);

// The line the editor's side bar shows for a verdict.
std::string verdict_text(AnalysisVerdict::Kind kind);

// The cells whose state or colour differs between two snapshots of the same grid size.
std::vector<Point> differing_cells(const GridSnapshot& first, const GridSnapshot& second);

// A count with a comma between groups of three digits: 1,000.
std::string grouped_count(std::size_t count);

// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/analysis_verdict.hpp"

#include "solver/puzzle_analysis.hpp"
#include "text/translate.hpp"

#include <algorithm>
#include <cstddef>

// Turns an analysis result into a verdict and finds the cells that two solutions do not share. Two
// solutions settle the verdict even without exhausted; fewer settle it only with it. An empty
// line_solvable does not equal false, so it yields UNIQUE. differing_cells() moves two RunCursors
// forward in step, comparing whole stretches of equal cells instead of single ones.
std::optional<AnalysisVerdict> verdict_of(const AnalysisResult& result) {
    if (!result.error.empty()) {
        return std::nullopt;
    }
    AnalysisVerdict verdict;
    const std::vector<GridSnapshot>& found = result.first_solutions;
    if (found.size() >= 2) {
        verdict.kind = AnalysisVerdict::NOT_UNIQUE;
        verdict.differing_cells = differing_cells(found[0], found[1]);
    } else if (!result.exhausted) {
        return std::nullopt;
    } else if (found.empty()) {
        verdict.kind = AnalysisVerdict::NO_SOLUTION;
    } else {
        // When the SAT engine settled it, whether line deduction suffices is not known.
        verdict.kind = result.line_solvable == false ? AnalysisVerdict::NEEDS_GUESSING
                                                     : AnalysisVerdict::UNIQUE;
    }
    return verdict;
}

std::string verdict_text(AnalysisVerdict::Kind kind) {
    switch (kind) {
    case AnalysisVerdict::UNIQUE:
        return tr("Unique solution");
    case AnalysisVerdict::NEEDS_GUESSING:
        return tr("Unique, but needs guessing");
    case AnalysisVerdict::NOT_UNIQUE:
        return tr("Not unique");
    case AnalysisVerdict::NO_SOLUTION:
        return tr("No solution");
    }
    return "";
}

namespace {

// Walks the runs of a snapshot cell by cell.
class RunCursor {
public:
    // Skipping empty runs here and after each finished run keeps remaining() at 1 or more until
    // done(), so the loop in differing_cells() moves forward at every turn.
    explicit RunCursor(const GridSnapshot& snapshot) : runs(snapshot.runs) { skip_empty(); }

    bool done() const { return run >= runs.size(); }
    const Cell& cell() const { return runs[run].cell; }
    // Cells left in the current run.
    int remaining() const { return runs[run].count - used; }
    // cells must not exceed remaining(): a surplus is not carried into the next run.
    void advance(int cells) {
        used += cells;
        if (used >= runs[run].count) {
            ++run;
            used = 0;
            skip_empty();
        }
    }

private:
    void skip_empty() {
        while (run < runs.size() && runs[run].count <= 0) {
            ++run;
        }
    }

    // Refers to the snapshot's own vector, so the snapshot must outlive the cursor.
    const std::vector<GridRun>& runs;
    std::size_t run = 0;
    int used = 0;
};

} // namespace

std::vector<Point> differing_cells(const GridSnapshot& first, const GridSnapshot& second) {
    std::vector<Point> cells;
    const int width = static_cast<int>(first.width);
    // Different sizes give the same empty list as equal grids. Width 0 is turned away because the
    // loop divides by it.
    if (width == 0 || first.width != second.width || first.rows != second.rows) {
        return cells;
    }
    RunCursor a(first);
    RunCursor b(second);
    long index = 0;
    while (!a.done() && !b.done()) {
        // Runs of 3 and 2 against one run of 5 are compared as stretches of 3 and 2.
        const int stretch = std::min(a.remaining(), b.remaining());
        if (!same_appearance(a.cell(), b.cell())) {
            for (long i = index; i < index + stretch; ++i) {
                // In a grid 5 wide, index 7 is column 2, row 1.
                cells.push_back({static_cast<int>(i % width), static_cast<int>(i / width)});
            }
        }
        index += stretch;
        a.advance(stretch);
        b.advance(stretch);
    }
    return cells;
}

std::string grouped_count(std::size_t count) {
    const std::string digits = std::to_string(count);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // In 1234 three digits remain at index 1, which gives 1,234; the test for i > 0 keeps 123
        // from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[i];
    }
    return grouped;
}

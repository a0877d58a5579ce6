// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/line_deduction.hpp"

// Runs the exact deduction on the line and turns its failure into an empty optional.
std::optional<LineResult> deduce_line(const PuzzleLine& line, ExactLineSolver& scratch) {
    LineResult result;
    if (!LineSolver(line).solve_complete(result, scratch)) {
        return std::nullopt;
    }
    return result;
}

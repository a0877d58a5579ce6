#include "solver/line_deduction.hpp"

std::optional<LineResult> deduce_line(const PuzzleLine& line) {
    LineResult result;
    if (!LineSolver(line).solve_complete(result)) {
        return std::nullopt;
    }
    return result;
}

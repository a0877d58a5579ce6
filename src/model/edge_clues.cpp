// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/edge_clues.hpp"

namespace {

// The run that begins at the first cell that is not blank, walking from `start` by `step`:
// whether it is filled, of this length and colour, and not followed by a filled cell of the
// same colour.
bool edge_run_matches(const PuzzleLine& line, int start, int step, const Clue& clue) {
    const int length = line.length();
    int i = start;
    while (i >= 0 && i < length && line.cell(i).is_blank()) {
        i += step;
    }
    int run = 0;
    while (i >= 0 && i < length && line.cell(i).is_filled() && line.cell(i).color == clue.color) {
        ++run;
        i += step;
    }
    return run > 0 && run == clue.length;
}

} // namespace

void mark_edge_clues(const PuzzleLine& line, std::vector<ClueState>& states) {
    const ClueList& clues = line.clues();
    if (clues.empty() || clues.front().length == 0 || states.size() != clues.size()) {
        return;
    }
    if (edge_run_matches(line, 0, 1, clues.front())) {
        states.front() = ClueState::SATISFIED;
    }
    if (edge_run_matches(line, line.length() - 1, -1, clues.back())) {
        states.back() = ClueState::SATISFIED;
    }
}

#pragma once

#include "model/puzzle.hpp"

#include <chrono>
#include <set>

// Finds the lines of a puzzle where a line deduction would change a cell: with the simple
// deductions first and, where none of those changes anything, with the complete ones.
// A small puzzle is searched at once; a large one a few lines at a time, within a time
// budget per frame, so that no frame waits for the whole search.
class HintSearch {
public:
    struct Hints {
        std::set<int> rows;
        std::set<int> columns;
    };

    // Puzzles up to this many cells are searched within a frame.
    static constexpr int largest_search_at_once = 128 * 128;

    static bool fits_in_a_frame(const Puzzle& puzzle);
    // Searches the whole puzzle at once. The puzzle is only read.
    static Hints find(Puzzle& puzzle);

    // A search of the borrowed puzzle, which must not change while it runs.
    explicit HintSearch(Puzzle& puzzle);

    // Looks at lines until the budget is spent or the search is over; at least one line.
    void continue_for(std::chrono::steady_clock::duration budget);
    bool finished() const { return done; }
    // The share of the search done, from 0 to 1: the simple pass fills the first half.
    double share_done() const;
    // The hinted lines, once finished.
    Hints take() { return std::move(found); }

private:
    // Looks at the next line; the columns come first, then the rows.
    void look_at_next_line();

    Puzzle* puzzle;
    int line_count;
    int next_line = 0;
    bool complete_pass = false;
    bool done = false;
    Hints found;
};

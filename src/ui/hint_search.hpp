#pragma once

#include "model/puzzle.hpp"

#include <atomic>
#include <optional>
#include <set>
#include <thread>

// Finds the lines of a puzzle where a line deduction would change a cell: with the simple
// deductions first and, where none of those changes anything, with the complete ones.
// A small puzzle is searched at once; a large one on a worker thread over a copy of it, so
// that no frame waits for the search.
class HintSearch {
public:
    struct Hints {
        std::set<int> rows;
        std::set<int> columns;
    };

    // Puzzles up to this many cells are searched within a frame.
    static constexpr int largest_search_at_once = 128 * 128;

    static bool fits_in_a_frame(const Puzzle& puzzle);
    // Searches on the calling thread. The puzzle is only read.
    static Hints find(Puzzle& puzzle);

    // Starts searching a copy of the puzzle on a worker thread.
    explicit HintSearch(const Puzzle& puzzle);
    // Stops the search and waits for the worker, which ends within one line.
    ~HintSearch();
    HintSearch(const HintSearch&) = delete;
    HintSearch& operator=(const HintSearch&) = delete;

    bool finished() const { return done; }
    // The share of the search done, from 0 to 1: the simple pass fills the first half.
    double share_done() const;
    // The hinted lines, once finished.
    Hints take() { return std::move(found); }

private:
    static Hints search(Puzzle& puzzle, const std::atomic<bool>* cancelled,
                        std::atomic<int>* lines_done);

    Puzzle copy;
    int line_count;
    std::atomic<bool> cancelled{false};
    std::atomic<int> lines_done{0};
    std::atomic<bool> done{false};
    Hints found;
    std::thread worker;
};

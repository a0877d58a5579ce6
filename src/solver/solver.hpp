#pragma once

#include "model/grid_snapshot.hpp"
#include "model/puzzle.hpp"
#include "model/puzzle_line.hpp"
#include "solver/line_solver.hpp"

#include <cstddef>
#include <deque>
#include <set>
#include <vector>

// Finds every solution of a puzzle from its clues, a bounded amount of work per step: line
// deduction (simple, then complete when the simple one stalls), then a guess, depth first.
// Works in the cells of a borrowed puzzle whose cells were cleared; when finished the grid
// shows the first solution, if any.
class Solver {
public:
    explicit Solver(Puzzle& puzzle);

    // At most 16 line deductions and one guess or backtrack; true once the search is over.
    bool step();
    // When finished: the first solution on the first call, then the next one, cyclically.
    void show_next_solution();

    bool finished() const { return finished_; }
    bool no_solution() const { return no_solution_; }
    std::size_t solution_count() const { return solutions_.size(); }
    const std::vector<GridSnapshot>& solutions() const { return solutions_; }
    int guess_count() const { return guess_count_; }
    int depth() const { return depth_; }
    int max_depth() const { return max_depth_; }
    // Meaningful once finished.
    bool is_unique() const { return solutions_.size() == 1; }
    bool is_line_solvable() const { return guess_count_ == 0 && !solutions_.empty(); }

private:
    struct GuessRecord {
        GridSnapshot snapshot;
        int y = 0;
        int x = 0;
    };

    bool solve_line(const PuzzleLine& line, bool complete);
    static int pick_line(std::vector<int>& weights);
    bool has_dirty_lines() const;
    void record_solution();
    void backtrack();
    void rebuild_complete_sets();
    void guess();
    int guess_score(int x, int y) const;
    bool is_known_or_edge(int x, int y) const;
    void set_cell(int x, int y, const Cell& cell);
    void restore(const GridSnapshot& snapshot);

    Puzzle* puzzle_;
    LineResult line_result_;
    std::vector<GridSnapshot> solutions_;
    std::deque<GuessRecord> alternatives_;
    std::size_t current_solution_ = 0;
    bool cycling_started_ = false;
    std::vector<int> row_weights_;
    std::vector<int> column_weights_;
    std::set<int> complete_rows_;
    std::set<int> complete_columns_;
    std::vector<int> row_slack_;
    std::vector<int> column_slack_;
    bool finished_ = false;
    int guess_count_ = 0;
    int depth_ = 0;
    int max_depth_ = 0;
    bool no_solution_ = false;
    bool complete_mode_ = false;
    bool changed_ = false;

    // Deducing a line whose cells have not changed since its last successful deduction gives
    // the same result again and changes nothing, so it is skipped. Times count events.
    long clock_ = 0;
    long restored_at_ = 0;
    std::vector<long> row_changed_at_;
    std::vector<long> column_changed_at_;
    std::vector<long> row_deduced_at_[2];
    std::vector<long> column_deduced_at_[2];
};

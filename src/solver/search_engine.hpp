// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "solver/propagator.hpp"
#include "solver/solver_options.hpp"
#include "solver/solver_problem.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

// The depth-first search over a SolverProblem, done a bounded amount at a time. At every node
// the line deduction runs to its fixed point; then probing tries each value of the undecided
// cells with propagation (a value that leads to a contradiction is removed, what every value
// agrees on is kept) and scores the cells by how much each value decides; the best cell is
// then split into one value and the rest. Nothing here grows with the number of solutions:
// the first two are kept and the others only counted.
class SearchEngine {
public:
    enum class Phase { PROPAGATE, PROBE, BRANCH, SOLUTION, BACKTRACK, DONE };

    static constexpr std::size_t kept_solutions = 2;

    // Stops after solution_limit solutions when it is not 0.
    explicit SearchEngine(const SolverProblem& problem, std::size_t solution_limit = 0,
                          const SolverOptions& options = SolverOptions());

    // Works until about budget line deductions are done or the search is over; true once over.
    bool step(long budget);
    // Whether the search is about to make its first guess: everything deduction and probing
    // find without one is in state().
    bool at_first_guess() const { return phase_ == Phase::BRANCH && decisions_.empty(); }

    Phase phase() const { return phase_; }
    bool finished() const { return phase_ == Phase::DONE; }
    // Over, and every branch was searched (not stopped at the solution limit).
    bool exhausted() const { return finished() && !stopped_at_limit_; }
    std::size_t solution_count() const { return solution_count_; }
    // The first solutions found, each cell decided.
    const std::vector<std::vector<ColorSet>>& solutions() const { return solutions_; }
    long guess_count() const { return guess_count_; }
    int depth() const { return static_cast<int>(decisions_.size()); }
    int max_depth() const { return max_depth_; }
    // Known once the deduction at the root has reached its fixed point.
    bool root_settled() const { return root_settled_; }
    // Line deduction alone, without probing or guessing, decided every cell consistently.
    bool line_solvable() const { return line_solvable_; }
    const Propagator& state() const { return propagator_; }
    // The cells below the first pending guess: what the root decided, narrowed by every
    // value the search has ruled out there since. While no solution was found, every
    // solution has these cells.
    std::vector<ColorSet> root_cells() const;
    long line_deductions() const { return propagator_.line_deductions(); }

private:
    struct Decision {
        std::size_t mark = 0;
        int cell = 0;
        ColorSet tried = 0;
    };
    struct ProbeResult {
        bool contradiction = false;
        int decided = 0;
    };

    void propagate_step(long& budget);
    void probe_step(long& budget);
    void start_probe_round();
    // Tries every value of one cell; false when the node turned out contradictory.
    bool probe_cell(int cell, long& budget);
    ProbeResult probe_value(int cell, ColorSet value, int branch);
    bool keep_agreed(int branches);
    void branch();
    void record_solution();
    void backtrack();
    int fallback_cell() const;
    void note_probe_round(bool learned);

    const SolverProblem* problem_;
    Propagator propagator_;
    Phase phase_ = Phase::PROPAGATE;
    std::size_t solution_limit_;
    bool stopped_at_limit_ = false;
    std::size_t solution_count_ = 0;
    std::vector<std::vector<ColorSet>> solutions_;
    std::vector<Decision> decisions_;
    long guess_count_ = 0;
    int max_depth_ = 0;
    bool root_settled_ = false;
    bool paused_before_first_guess_ = false;
    bool line_solvable_ = false;

    // Probing state of the current node.
    std::vector<int> candidates_;
    std::size_t next_candidate_ = 0;
    std::size_t probe_turn_ = 0;
    bool round_learned_ = false;
    int best_cell_ = -1;
    ColorSet best_value_ = 0;
    double best_score_ = -1;
    // Per cell, for agreement among the values of one probed cell: in how many branches in a
    // row it changed, and the union of its values there.
    std::vector<uint32_t> seen_stamp_;
    std::vector<int> seen_branches_;
    std::vector<ColorSet> seen_union_;
    std::vector<int> touched_;
    uint32_t stamp_ = 0;

    // Probing is switched off for a while when rounds keep learning nothing.
    int useless_rounds_before_pause_;
    long longest_probing_pause_;
    std::size_t most_probes_per_round_;
    bool probing_ = true;
    int useless_rounds_ = 0;
    long nodes_without_probing_ = 0;
    long probing_pause_ = 16;
};

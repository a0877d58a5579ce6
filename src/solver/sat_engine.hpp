// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "solver/analysis_result.hpp"
#include "solver/color_set.hpp"
#include "solver/solver_problem.hpp"

#include <atomic>
#include <cstddef>
#include <limits>
#include <mutex>
#include <vector>

// The memory several SAT engines on one puzzle share. Once the process holds more than the
// budget, one engine stops for memory; the others carry on, and another one stops only if
// the process is still over the budget a while after the last one went and freed its memory.
class MemoryBudget {
public:
    explicit MemoryBudget(std::size_t bytes) : bytes_(bytes) {}

    std::size_t bytes() const { return bytes_; }
    // Whether the engine asking, with the process at resident bytes, is the one to stop.
    bool stop_for(std::size_t resident);

private:
    std::size_t bytes_;
    std::atomic<long long> last_stop_ns_{std::numeric_limits<long long>::min() / 2};
};

// The cubes several SAT engines share out: each cube fixes a few cells (a cell holds its
// lowest remaining colour, or not), together they cover every picture and no two share one.
// Solutions are counted across all of them; the question is settled once the count reaches
// the limit or every cube was searched to its end.
class CubeQueue {
public:
    struct Split {
        int cell = 0;
        int color = 0;
    };

    CubeQueue(std::vector<Split> splits, std::size_t solution_limit);

    const std::vector<Split>& splits() const { return splits_; }
    // The next cube to search (bit i set: split i holds), or -1 when none is left.
    long take();
    // A cube an engine gave up on goes back for another.
    void give_back(long cube);
    void finished_cube();
    bool all_searched() const;
    // Counts a solution; true while more are wanted. The first two are kept.
    bool add_solution(const std::vector<ColorSet>& solution);
    bool limit_reached() const;
    std::size_t solution_count() const;
    std::vector<std::vector<ColorSet>> first_solutions() const;

private:
    std::vector<Split> splits_;
    std::size_t limit_;
    mutable std::mutex mutex_;
    std::vector<long> waiting_;
    long open_ = 0;
    std::size_t count_ = 0;
    std::vector<std::vector<ColorSet>> first_;
};

// Settles a puzzle with the CaDiCaL SAT solver, from the cells the root deduction left: every
// line becomes clauses over block-start order variables ("block k starts at or before p")
// tied to one variable per cell and colour. Each solution found is excluded by a clause and
// the solver runs again, until the limit is reached or no further solution exists.
class SatEngine {
public:
    struct Settings {
        // 0 finds them all.
        std::size_t solution_limit = 0;
        bool symmetry = true;
        // Several engines on one puzzle differ by this: it picks CaDiCaL's seed, configuration
        // and first phase.
        int variant = 0;
    };

    // Resident memory of this process in bytes, or 0 where it cannot be read.
    static std::size_t resident_bytes();

    // Stops soon after stop becomes true (stopped CANCELLED) or when the budget runs out
    // (stopped MEMORY), with what was found so far.
    static AnalysisResult solve(const SolverProblem& problem,
                                const std::vector<ColorSet>& root_cells, const Settings& settings,
                                MemoryBudget& budget, const std::atomic<bool>& stop);

    // One of several engines sharing the cubes of the queue: searches cubes until none is
    // left, the limit is reached, the budget stops it (its cube goes back) or stop is set.
    // The solutions go to the queue; the result only says why this engine ended.
    static StopReason solve_cubes(const SolverProblem& problem,
                                  const std::vector<ColorSet>& root_cells, int variant,
                                  CubeQueue& cubes, MemoryBudget& budget,
                                  const std::atomic<bool>& stop);

    // The cells to split on for cubes, chosen by lookahead: those whose values, each tried
    // with line deduction, decide the most.
    static std::vector<CubeQueue::Split> split_cells(const SolverProblem& problem,
                                                     const std::vector<ColorSet>& root_cells,
                                                     int count, const std::atomic<bool>& stop);
};

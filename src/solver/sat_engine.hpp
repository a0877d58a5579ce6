#pragma once

#include "solver/analysis_result.hpp"
#include "solver/color_set.hpp"
#include "solver/solver_problem.hpp"

#include <atomic>
#include <cstddef>
#include <limits>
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
    static AnalysisResult solve(const SolverProblem& problem, const std::vector<ColorSet>& root_cells,
                                const Settings& settings, MemoryBudget& budget,
                                const std::atomic<bool>& stop);
};

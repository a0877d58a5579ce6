#pragma once

#include "solver/color_set.hpp"
#include "solver/solver_problem.hpp"

#include <atomic>
#include <cstddef>
#include <vector>

// Settles a puzzle with the CaDiCaL SAT solver: the line deduction first decides what it can,
// then every remaining line becomes clauses over block-start order variables ("block k starts
// at or before p") tied to one variable per cell and colour. Each solution found is excluded
// by a clause and the solver runs again, until the limit is reached or no further solution
// exists.
class SatEngine {
public:
    enum class Status { SETTLED, CANCELLED, TOO_LARGE };

    struct Result {
        Status status = Status::CANCELLED;
        std::size_t solution_count = 0;
        // No solution beyond those counted (false when stopped at the limit).
        bool exhausted = false;
        // Whether line deduction alone solves it, once root_settled.
        bool root_settled = false;
        bool line_solvable = false;
        std::vector<std::vector<ColorSet>> solutions; // at most the first two
    };

    // Encodings beyond this many variables are refused as too large for the memory goals.
    static constexpr long max_variables = 4'000'000;
    // After the line deduction and probing: larger encodings would take CaDiCaL past the
    // memory goals before it got anywhere.
    static constexpr long max_encoded_variables = 100'000;
    // CaDiCaL gives up once the process holds this much memory; the search goes on alone.
    static constexpr std::size_t memory_limit_bytes = std::size_t{56} << 20;

    // A solution_limit of 0 finds them all. The run stops soon after cancel becomes true.
    static Result solve(const SolverProblem& problem, std::size_t solution_limit,
                        const std::atomic<bool>& cancel);
};

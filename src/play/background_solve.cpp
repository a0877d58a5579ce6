/*
 * Clears the copied cells, steps the solver on a worker until it finishes, finds a second solution
 * or is cancelled, and publishes the outcome through an atomic state and a mutex-guarded grid.
 */
#include "play/background_solve.hpp"

#include "solver/solver.hpp"

#include <exception>

BackgroundSolve::BackgroundSolve(const Puzzle& puzzle) : puzzle_(puzzle) {
    puzzle_.clear_cells();
    worker_ = std::thread([this] { run(); });
}

BackgroundSolve::~BackgroundSolve() {
    cancelled_ = true;
    worker_.join();
}

std::optional<PuzzleGrid> BackgroundSolve::solution() const {
    std::lock_guard<std::mutex> lock(solution_mutex_);
    return solution_;
}

void BackgroundSolve::run() {
    try {
        search();
    } catch (const std::exception&) {
        // A puzzle the solver refuses (too many colours, too little memory) is checked
        // against no solution, as one with several.
        state_ = State::NOT_UNIQUE;
    }
}

void BackgroundSolve::search() {
    Solver solver(puzzle_);
    bool finished = false;
    while (!cancelled_ && !finished && solver.solution_count() < 2) {
        finished = solver.step();
    }
    // A single solution counts only after a finished search, as another could still turn up.
    if (cancelled_ || solver.solution_count() != 1 || !finished) {
        state_ = State::NOT_UNIQUE;
        return;
    }
    puzzle_.restore(solver.solutions().front());
    {
        std::lock_guard<std::mutex> lock(solution_mutex_);
        solution_ = puzzle_.grid;
    }
    // Set last, so a reader that sees UNIQUE finds the solution already stored.
    state_ = State::UNIQUE;
}

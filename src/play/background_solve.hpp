#pragma once

#include "model/puzzle.hpp"
#include "model/puzzle_grid.hpp"

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

// Solves a copy of a puzzle from its clues on a worker thread, so that the screen never
// waits for it. The search stops at a second solution: only a unique one is of use.
class BackgroundSolve {
public:
    enum class State { RUNNING, UNIQUE, NOT_UNIQUE };

    explicit BackgroundSolve(const Puzzle& puzzle);
    // Stops the search and waits for the worker.
    ~BackgroundSolve();
    BackgroundSolve(const BackgroundSolve&) = delete;
    BackgroundSolve& operator=(const BackgroundSolve&) = delete;

    State state() const { return state_.load(); }
    // The solution once the state is UNIQUE.
    std::optional<PuzzleGrid> solution() const;

private:
    void run();
    void search();

    Puzzle puzzle_;
    std::atomic<State> state_{State::RUNNING};
    std::atomic<bool> cancelled_{false};
    mutable std::mutex solution_mutex_;
    std::optional<PuzzleGrid> solution_;
    std::thread worker_;
};

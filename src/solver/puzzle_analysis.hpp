#pragma once

#include "model/grid_snapshot.hpp"
#include "model/puzzle.hpp"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

enum class SolverEngine { SEARCH, SAT, AUTO };

// "search", "sat" or "auto"; nothing for any other text.
std::optional<SolverEngine> engine_from_name(const std::string& name);
const char* engine_name(SolverEngine engine);

struct AnalysisRequest {
    SolverEngine engine = SolverEngine::AUTO;
    // Stop once this many solutions are found; 0 counts them all.
    std::size_t max_solutions = 2;
    std::optional<std::chrono::duration<double>> timeout;
};

// What an analysis found out. Counts and pictures are those of the engine that settled the
// question, or of the search when nothing settled it in time.
struct AnalysisResult {
    // The question was answered: every solution up to the limit found, or fewer proven.
    bool settled = false;
    bool timed_out = false;
    bool cancelled = false;
    std::size_t solutions = 0;
    // No solution exists beyond those counted.
    bool exhausted = false;
    std::optional<bool> line_solvable;
    // Only the search engine has guesses and a depth.
    std::optional<int> max_depth;
    std::optional<long> guesses;
    SolverEngine settled_by = SolverEngine::SEARCH;
    std::vector<GridSnapshot> first_solutions; // at most two
    std::chrono::duration<double> elapsed{0};
    // Set when the puzzle could not be analysed at all.
    std::string error;

    std::optional<bool> unique() const {
        if (exhausted) {
            return solutions == 1;
        }
        if (solutions >= 2) {
            return false;
        }
        return std::nullopt;
    }
};

// Runs the chosen engine on a copy of the puzzle with its cells cleared. AUTO runs the search
// and the SAT engine on two threads and takes the answer of the first to settle. Returns soon
// after cancel becomes true.
AnalysisResult analyze_puzzle(const Puzzle& puzzle, const AnalysisRequest& request,
                              const std::atomic<bool>& cancel);

// An analysis on a worker thread, for a frame loop that only polls.
class BackgroundAnalysis {
public:
    BackgroundAnalysis(const Puzzle& puzzle, const AnalysisRequest& request);
    // Cancels a run still going and waits for it.
    ~BackgroundAnalysis();
    BackgroundAnalysis(const BackgroundAnalysis&) = delete;
    BackgroundAnalysis& operator=(const BackgroundAnalysis&) = delete;

    bool done() const { return done_.load(std::memory_order_acquire); }
    void cancel() { cancel_.store(true); }
    // Only once done.
    const AnalysisResult& result() const { return result_; }

private:
    std::atomic<bool> cancel_{false};
    std::atomic<bool> done_{false};
    AnalysisResult result_;
    std::thread worker_;
};

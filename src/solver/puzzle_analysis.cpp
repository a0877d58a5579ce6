/*
 * Runs a puzzle through the search engine, the SAT engine or both at once, and gathers the outcome
 * in one result. Cancellation and the deadline meet in a StopWatch: the search polls it between
 * steps, while a SAT run on its own has a helper thread polling it. In the automatic mode the SAT
 * engine runs on a second thread and the search on the calling one. Exceptions become error texts,
 * and an unsettled run without an error is reported as cancelled or timed out. BackgroundAnalysis
 * does all this on a worker thread.
 */
#include "solver/puzzle_analysis.hpp"

#include "solver/sat_engine.hpp"
#include "solver/search_engine.hpp"
#include "solver/solver.hpp"
#include "solver/solver_problem.hpp"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// The work done between two checks of the watch: a larger value delays the response to a cancel, a
// smaller one spends more time on checking.
constexpr long search_budget_per_check = 256;

// What the user is told when the analysis cannot run: the solver's refusals are sentences
// already; running out of memory is the other way it fails.
std::string failure_text(const std::exception& error) {
    // The what() text of bad_alloc is left to the library, so it gets a sentence of its own.
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) {
        return "There is not enough memory to analyze this puzzle.";
    }
    return error.what();
}

std::vector<GridSnapshot> pictures(const SolverProblem& problem,
                                   const std::vector<std::vector<ColorSet>>& solutions) {
    std::vector<GridSnapshot> result;
    for (const std::vector<ColorSet>& cells : solutions) {
        result.push_back(grid_of(problem, cells).snapshot());
    }
    return result;
}

// Sets stop once the deadline passes or the caller cancels; the engines watch stop only.
struct StopWatch {
    const std::atomic<bool>& cancel;
    std::optional<Clock::time_point> deadline;
    std::atomic<bool>& stop;

    // Once stop is set it stays set, so later calls return true even if cancel is cleared again.
    bool expired() {
        if (cancel.load() || (deadline && Clock::now() >= *deadline)) {
            stop.store(true);
        }
        return stop.load();
    }
};

AnalysisResult run_search(const SolverProblem& problem, std::size_t limit, StopWatch& watch) {
    SearchEngine engine(problem, limit);
    AnalysisResult result;
    while (!engine.step(search_budget_per_check)) {
        if (watch.expired()) {
            break;
        }
    }
    result.settled = engine.finished();
    result.solutions = engine.solution_count();
    result.exhausted = engine.exhausted();
    // Before the root is settled it is not known whether line deduction alone is enough, so the
    // field is left unassigned.
    if (engine.root_settled()) {
        result.line_solvable = engine.line_solvable();
    }
    result.max_depth = engine.max_depth();
    result.guesses = engine.guess_count();
    result.settled_by = SolverEngine::SEARCH;
    result.first_solutions = pictures(problem, engine.solutions());
    return result;
}

AnalysisResult run_sat(const SolverProblem& problem, std::size_t limit, std::atomic<bool>& stop) {
    const SatEngine::Result sat = SatEngine::solve(problem, limit, stop);
    AnalysisResult result;
    result.settled = sat.status == SatEngine::Status::SETTLED;
    result.solutions = sat.solution_count;
    result.exhausted = sat.exhausted;
    // The SAT engine starts with the line deduction, so this is mostly known either way.
    if (sat.root_settled) {
        result.line_solvable = sat.line_solvable;
    }
    // Line deduction alone solved the puzzle, so there was nothing to guess; otherwise the search
    // statistics stay at their defaults.
    if (sat.line_solvable) {
        result.max_depth = 0;
        result.guesses = 0;
    }
    result.settled_by = SolverEngine::SAT;
    result.first_solutions = pictures(problem, sat.solutions);
    if (sat.status == SatEngine::Status::TOO_LARGE) {
        result.error = "the puzzle is too large for the SAT engine";
    }
    return result;
}

// For an engine that only watches stop: a thread that sets it when the watch runs out,
// checking every few milliseconds until the engine's run is over, and waking at once when it
// is, so that a quick answer is not held up.
class Watcher {
public:
    explicit Watcher(StopWatch& watch)
        : thread_([this, &watch] {
              std::unique_lock lock(mutex_);
              while (!finished_ && !watch.expired()) {
                  wake_.wait_for(lock, std::chrono::milliseconds(5));
              }
          }) {}
    ~Watcher() {
        {
            // Setting the flag under the mutex keeps it from slipping in between the thread's test
            // and its wait, where the wake-up would be lost.
            const std::lock_guard lock(mutex_);
            finished_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool finished_ = false;
    // Must stay the last member: the thread starts during construction and uses the mutex,
    // condition variable and flag at once.
    std::thread thread_;
};

constexpr std::chrono::milliseconds sat_head_start{50};

// The two engines race; the first to settle stops the other.
AnalysisResult run_auto(const SolverProblem& problem, std::size_t limit, StopWatch& watch) {
    // Separate from the watch's stop flag, so that a search that finishes first can end the SAT
    // run without marking the watch as expired.
    std::atomic<bool> sat_stop{false};
    std::atomic<bool> sat_done{false};
    AnalysisResult sat_result;
    std::thread sat_thread([&] {
        // Most puzzles are settled by the search in a few milliseconds: the SAT engine only
        // starts when they are not, so that easy puzzles get the search's full statistics.
        const auto start = std::chrono::steady_clock::now() + sat_head_start;
        // Sleeping in short slices lets this thread leave within about a millisecond once the
        // search is done.
        while (!sat_stop.load() && std::chrono::steady_clock::now() < start) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        try {
            if (sat_stop.load()) {
                sat_done.store(true);
                return;
            }
            sat_result = run_sat(problem, limit, sat_stop);
        } catch (const std::exception& error) {
            sat_result.error = failure_text(error);
        }
        sat_done.store(true);
    });

    SearchEngine engine(problem, limit);
    bool sat_won = false;
    while (!engine.step(search_budget_per_check)) {
        // sat_result may be read only after sat_done is seen as true, because the SAT thread
        // writes it without a lock.
        if (sat_done.load() && sat_result.settled) {
            sat_won = true;
            break;
        }
        if (watch.expired()) {
            break;
        }
    }
    sat_stop.store(true);
    sat_thread.join();
    // The SAT engine may have settled after the last check in the loop. If both have finished, the
    // search's result is preferred for its statistics.
    if (!engine.finished() && sat_result.settled) {
        sat_won = true;
    }

    AnalysisResult result;
    if (sat_won) {
        result = sat_result;
        result.error.clear();
    } else {
        result.settled = engine.finished();
        result.solutions = engine.solution_count();
        result.exhausted = engine.exhausted();
        result.max_depth = engine.max_depth();
        result.guesses = engine.guess_count();
        result.settled_by = SolverEngine::SEARCH;
        result.first_solutions = pictures(problem, engine.solutions());
    }
    // The search's own answer takes precedence whichever engine won; the SAT engine's fills in
    // only when there is none.
    if (engine.root_settled()) {
        result.line_solvable = engine.line_solvable();
    } else if (!result.line_solvable && sat_result.line_solvable) {
        result.line_solvable = sat_result.line_solvable;
    }
    return result;
}

} // namespace

std::optional<SolverEngine> engine_from_name(const std::string& name) {
    if (name == "search") {
        return SolverEngine::SEARCH;
    }
    if (name == "sat") {
        return SolverEngine::SAT;
    }
    if (name == "auto") {
        return SolverEngine::AUTO;
    }
    return std::nullopt;
}

const char* engine_name(SolverEngine engine) {
    switch (engine) {
    case SolverEngine::SEARCH:
        return "search";
    case SolverEngine::SAT:
        return "sat";
    case SolverEngine::AUTO:
        return "auto";
    }
    // Reached only by a value outside the enumeration.
    return "auto";
}

AnalysisResult analyze_puzzle(const Puzzle& puzzle, const AnalysisRequest& request,
                              const std::atomic<bool>& cancel) {
    // Taken before the problem is built, so that setup counts towards both the timeout and the
    // elapsed time.
    const Clock::time_point start = Clock::now();
    std::atomic<bool> stop{false};
    StopWatch watch{cancel, std::nullopt, stop};
    if (request.timeout) {
        watch.deadline = start + std::chrono::duration_cast<Clock::duration>(*request.timeout);
    }
    AnalysisResult result;
    try {
        const SolverProblem problem(puzzle);
        switch (request.engine) {
        case SolverEngine::SEARCH:
            result = run_search(problem, request.max_solutions, watch);
            break;
        case SolverEngine::SAT: {
            // Lives only in this block: leaving it, also by an exception, joins the thread before
            // `watch` and `stop` go away.
            const Watcher watcher(watch);
            result = run_sat(problem, request.max_solutions, stop);
            break;
        }
        case SolverEngine::AUTO:
            result = run_auto(problem, request.max_solutions, watch);
            break;
        }
    } catch (const std::exception& error) {
        result = AnalysisResult{};
        result.error = failure_text(error);
    }
    result.elapsed = Clock::now() - start;
    // With neither a result nor an error, the run was stopped early; a cancel takes precedence
    // over the deadline when both apply.
    if (!result.settled && result.error.empty()) {
        result.cancelled = cancel.load();
        result.timed_out = !result.cancelled;
    }
    return result;
}

BackgroundAnalysis::BackgroundAnalysis(const Puzzle& puzzle, const AnalysisRequest& request)
    : worker_([this, puzzle, request] {
          result_ = analyze_puzzle(puzzle, request, cancel_);
          // The release store comes after the result is written, so a thread that sees it through
          // an acquire load can read the complete result.
          done_.store(true, std::memory_order_release);
      }) {}

BackgroundAnalysis::~BackgroundAnalysis() {
    // Cancelling first keeps the join short: it waits only until the engine next notices the stop.
    cancel_.store(true);
    if (worker_.joinable()) {
        worker_.join();
    }
}

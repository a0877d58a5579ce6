// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/puzzle_analysis.hpp"

#include "solver/sat_engine.hpp"
#include "solver/search_engine.hpp"
#include "solver/solver.hpp"
#include "solver/solver_problem.hpp"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <time.h>
#include <utility>
#include <vector>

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

// For engines that only watch stop: a thread that sets it when the watch runs out, checking
// every few milliseconds until the run is over, and waking at once when it is, so that a
// quick answer is not held up.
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

AnalysisResult search_result(const SolverProblem& problem, const SearchEngine& engine) {
    AnalysisResult result;
    result.settled = engine.finished();
    result.solutions = engine.solution_count();
    result.exhausted = engine.exhausted();
    if (engine.root_settled()) {
        result.line_solvable = engine.line_solvable();
    }
    result.max_depth = engine.max_depth();
    result.guesses = engine.guess_count();
    result.settled_by = SolverEngine::SEARCH;
    result.first_solutions = pictures_of(problem, engine.solutions());
    return result;
}

// Steps the search until it is over, until done() says to leave it, or until the run stops.
template <typename Done>
void run_search_until(SearchEngine& engine, const EngineRun& run, Done done) {
    while (!engine.step(search_budget_per_check) && !done()) {
        if (run.stop.load()) {
            return;
        }
    }
}

// Of two runs that stopped, the one that found more.
AnalysisResult further(AnalysisResult a, AnalysisResult b) {
    if (b.settled && !a.settled) {
        return b;
    }
    if (a.settled) {
        return a;
    }
    return b.solutions > a.solutions ? b : a;
}

// The search's root: everything deduction and probing decide without a guess, shared by the
// SAT engines. The engine is left at its first guess, or finished.
void settle_root(SearchEngine& engine, const EngineRun& run) {
    run_search_until(engine, run, [&] { return engine.at_first_guess(); });
}

AnalysisResult sat_from_root(const EngineRun& run, const std::vector<ColorSet>& root, int variant,
                             MemoryBudget& budget, const std::atomic<bool>& stop) {
    SatEngine::Settings settings;
    settings.solution_limit = run.request.max_solutions;
    settings.symmetry = run.request.options.symmetry != 0;
    settings.variant = variant;
    return SatEngine::solve(run.problem, root, settings, budget, stop);
}

AnalysisResult run_search(const EngineRun& run) {
    SearchEngine engine(run.problem, run.request.max_solutions, run.request.options);
    run_search_until(engine, run, [] { return false; });
    return search_result(run.problem, engine);
}

AnalysisResult run_sat(const EngineRun& run) {
    std::vector<ColorSet> root;
    std::optional<bool> line_solvable;
    {
        // Scoped, so that its line cache is gone before CaDiCaL needs the memory.
        SearchEngine engine(run.problem, run.request.max_solutions, run.request.options);
        settle_root(engine, run);
        if (engine.finished() || !engine.at_first_guess()) {
            AnalysisResult result = search_result(run.problem, engine);
            // Settled by deduction alone: no guess was made.
            result.settled_by = SolverEngine::SAT;
            result.max_depth.reset();
            result.guesses.reset();
            if (engine.line_solvable()) {
                result.max_depth = 0;
                result.guesses = 0;
            }
            return result;
        }
        root = engine.state().cells();
        line_solvable = engine.line_solvable();
    }
    MemoryBudget budget(memory_budget_bytes(run.request.options));
    AnalysisResult result = sat_from_root(run, root, 0, budget, run.stop);
    result.line_solvable = line_solvable;
    return result;
}

// The processor time this thread has used.
std::chrono::nanoseconds thread_cpu_time() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// One core: the search alone until its time is up, then the SAT engine from the root the
// search settled, never the two at once. The search's time is its own processor time, so
// that other programs on the core do not cut its share.
AnalysisResult run_in_turn(const EngineRun& run, std::unique_ptr<SearchEngine> engine,
                           const std::vector<ColorSet>& root, std::chrono::nanoseconds hand_over) {
    run_search_until(*engine, run, [&] { return thread_cpu_time() >= hand_over; });
    AnalysisResult searched = search_result(run.problem, *engine);
    if (engine->finished() || run.stop.load()) {
        return searched;
    }
    // Branches the search ruled out at its first guess hold no solution: while it has found
    // none, SAT starts below them.
    const std::vector<ColorSet> start = engine->solution_count() == 0 ? engine->root_cells() : root;
    // The search's line cache goes, to make room for CaDiCaL.
    engine.reset();
    MemoryBudget budget(memory_budget_bytes(run.request.options));
    AnalysisResult sat = sat_from_root(run, start, 0, budget, run.stop);
    sat.line_solvable = searched.line_solvable;
    if (sat.stopped == StopReason::MEMORY && !run.stop.load()) {
        // The budget stopped the SAT engine: the search, which needs little memory, goes on
        // in its place, from the start.
        engine = std::make_unique<SearchEngine>(run.problem, run.request.max_solutions,
                                                run.request.options);
        run_search_until(*engine, run, [] { return false; });
        AnalysisResult resumed = search_result(run.problem, *engine);
        return further(further(std::move(searched), std::move(sat)), std::move(resumed));
    }
    return further(std::move(searched), std::move(sat));
}

// Several cores: the search goes on from its root on this thread and, once it has had its
// head start, SAT engines start from the same root on the other cores. Some take on the whole
// puzzle, each with settings of its own; the others share out cubes of it: a few
// cells chosen by lookahead split it into parts that together hold every picture. The first
// to settle the question stops the others.
class Race {
public:
    Race(const EngineRun& run, int engines)
        : run_(run), budget_(memory_budget_bytes(run.request.options)),
          whole_(std::max(
              1, engines - static_cast<int>(engines * run.request.options.cube_percent / 100))),
          cube_engines_(engines - whole_), results_(static_cast<std::size_t>(whole_)) {}
    ~Race() { finish(); }
    Race(const Race&) = delete;
    Race& operator=(const Race&) = delete;

    // The engines start from root.
    void start(std::vector<ColorSet> root) {
        root_ = std::move(root);
        for (int i = 0; i < whole_; ++i) {
            threads_.emplace_back([this, i] {
                AnalysisResult result;
                try {
                    result = sat_from_root(run_, root_, i, budget_, over_);
                } catch (const std::exception& error) {
                    result.error = failure_text(error);
                }
                results_[static_cast<std::size_t>(i)] = std::move(result);
                if (results_[static_cast<std::size_t>(i)].settled) {
                    claim(i);
                }
            });
        }
        if (cube_engines_ == 0) {
            return;
        }
        // Four cubes or more per engine, so that an engine whose cubes are easy takes more.
        int splits = 0;
        while ((1 << splits) < 4 * cube_engines_ && splits < 10) {
            ++splits;
        }
        cubes_ = std::make_unique<CubeQueue>(
            SatEngine::split_cells(run_.problem, root_, splits, over_), run_.request.max_solutions);
        for (int i = 0; i < cube_engines_; ++i) {
            threads_.emplace_back([this, i] {
                try {
                    SatEngine::solve_cubes(run_.problem, root_, whole_ + i, *cubes_, budget_,
                                           over_);
                } catch (const std::exception&) {
                    // An engine that fails leaves its cubes to the others.
                }
                if (cubes_->limit_reached() || cubes_->all_searched()) {
                    claim(cubes_won);
                }
            });
        }
    }
    bool claim(int engine) {
        int none = no_winner;
        const bool first = winner_.compare_exchange_strong(none, engine);
        over_.store(true);
        return first;
    }
    bool over() const { return over_.load(); }
    // Stops the engines and waits for them; then the results may be read.
    void finish() {
        over_.store(true);
        for (std::thread& thread : threads_) {
            thread.join();
        }
        threads_.clear();
    }
    // The winner's result, or what got furthest when nothing settled the question.
    AnalysisResult result(const AnalysisResult& searched) const {
        const int winner = winner_.load();
        if (winner == cubes_won) {
            return cubes_result();
        }
        if (winner >= 0) {
            return results_[static_cast<std::size_t>(winner)];
        }
        AnalysisResult best = further(searched, cubes_result());
        for (const AnalysisResult& whole : results_) {
            if (whole.error.empty()) {
                best = further(best, whole);
            }
        }
        return best;
    }

    static constexpr int search = -2;
    static constexpr int cubes_won = -3;
    static constexpr int no_winner = -1;

private:
    // What the cubes found: settled when they won.
    AnalysisResult cubes_result() const {
        AnalysisResult result;
        result.settled_by = SolverEngine::SAT;
        if (!cubes_) {
            return result;
        }
        result.solutions = cubes_->solution_count();
        result.settled = winner_.load() == cubes_won;
        result.exhausted = result.settled && !cubes_->limit_reached() && cubes_->all_searched();
        result.first_solutions = pictures_of(run_.problem, cubes_->first_solutions());
        return result;
    }

    const EngineRun& run_;
    std::vector<ColorSet> root_;
    MemoryBudget budget_;
    int whole_;
    int cube_engines_;
    std::vector<AnalysisResult> results_;
    std::unique_ptr<CubeQueue> cubes_;
    std::atomic<bool> over_{false};
    std::atomic<int> winner_{no_winner};
    std::vector<std::thread> threads_;
};

AnalysisResult run_race(const EngineRun& run, SearchEngine& engine,
                        const std::vector<ColorSet>& root, Clock::time_point sat_start,
                        int threads) {
    Race race(run, threads - 1);
    bool started = false;
    while (!engine.step(search_budget_per_check)) {
        if (race.over() || run.stop.load()) {
            break;
        }
        if (!started && Clock::now() >= sat_start) {
            // Below what the search ruled out at its first guess, while it has found nothing.
            race.start(engine.solution_count() == 0 ? engine.root_cells() : root);
            started = true;
        }
    }
    if (engine.finished()) {
        race.claim(Race::search);
    }
    race.finish();
    const AnalysisResult searched = search_result(run.problem, engine);
    if (engine.finished()) {
        return searched;
    }
    AnalysisResult result = race.result(searched);
    result.line_solvable = searched.line_solvable;
    return result;
}

AnalysisResult run_auto(const EngineRun& run) {
    const Clock::time_point start = Clock::now();
    const std::chrono::nanoseconds start_cpu = thread_cpu_time();
    const SolverOptions& options = run.request.options;
    auto engine = std::make_unique<SearchEngine>(run.problem, run.request.max_solutions, options);
    settle_root(*engine, run);
    if (engine->finished() || run.stop.load()) {
        return search_result(run.problem, *engine);
    }
    const std::vector<ColorSet> root = engine->state().cells();
    const int threads = solving_threads(options);
    if (threads <= 1) {
        return run_in_turn(run, std::move(engine), root,
                           start_cpu + std::chrono::milliseconds(options.search_ms));
    }
    return run_race(run, *engine, root, start + std::chrono::milliseconds(options.sat_delay_ms),
                    threads);
}

const EngineEntry engines_table[] = {
    {SolverEngine::SEARCH, "search", "depth-first search with line deduction and probing",
     run_search},
    {SolverEngine::SAT, "sat", "the line deduction, then the CaDiCaL SAT solver", run_sat},
    {SolverEngine::AUTO, "auto",
     "the search, joined by SAT engines on the other cores, or followed by one on a single core",
     run_auto},
};

} // namespace

const char* stop_reason_name(StopReason reason) {
    switch (reason) {
    case StopReason::NONE:
        return "";
    case StopReason::TIMEOUT:
        return "timeout";
    case StopReason::MEMORY:
        return "memory";
    case StopReason::CANCELLED:
        return "cancelled";
    }
    return "";
}

std::span<const EngineEntry> solver_engines() {
    return engines_table;
}

std::optional<SolverEngine> engine_from_name(const std::string& name) {
    for (const EngineEntry& entry : engines_table) {
        if (entry.name == name) {
            return entry.engine;
        }
    }
    return std::nullopt;
}

const char* engine_name(SolverEngine engine) {
    for (const EngineEntry& entry : engines_table) {
        if (entry.engine == engine) {
            return entry.name.data();
        }
    }
    return "auto";
}

AnalysisResult analyze_puzzle(const Puzzle& puzzle, const AnalysisRequest& request,
                              const std::atomic<bool>& cancel) {
    const Clock::time_point start = Clock::now();
    std::atomic<bool> stop{false};
    StopWatch watch{cancel, std::nullopt, stop};
    if (request.timeout) {
        watch.deadline = start + std::chrono::duration_cast<Clock::duration>(*request.timeout);
    }
    AnalysisResult result;
    try {
        const SolverProblem problem(puzzle);
        const Watcher watcher(watch);
        const EngineRun run{problem, request, stop};
        for (const EngineEntry& entry : engines_table) {
            if (entry.engine == request.engine) {
                result = entry.run(run);
            }
        }
    } catch (const std::exception& error) {
        result = AnalysisResult{};
        result.error = failure_text(error);
    }
    result.elapsed = Clock::now() - start;
    if (result.settled || !result.error.empty()) {
        result.stopped = StopReason::NONE;
    } else if (cancel.load()) {
        result.stopped = StopReason::CANCELLED;
    } else if (watch.deadline && Clock::now() >= *watch.deadline) {
        result.stopped = StopReason::TIMEOUT;
    } else if (result.stopped == StopReason::NONE || result.stopped == StopReason::CANCELLED) {
        // Nothing asked it to stop but the budget: the engines stop only for memory then.
        result.stopped = StopReason::MEMORY;
    }
    return result;
}

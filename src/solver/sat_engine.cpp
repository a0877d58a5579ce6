// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/sat_engine.hpp"

#include "solver/clue_symmetry.hpp"
#include "solver/exact_line_solver.hpp"
#include "solver/propagator.hpp"
#include "solver/solver.hpp"

#include <algorithm>
#include <bit>
#include <cadical.hpp>
#include <chrono>
#include <fstream>
#include <initializer_list>
#include <unistd.h>
#include <utility>

namespace {

// CaDiCaL's memory grows with the clauses it learns; an encoding that alone would take the
// process past the budget, at about this much per variable, is not started.
constexpr std::size_t encoded_bytes_per_variable = 100;
// After one engine stopped for memory, the time the others give its memory to go.
constexpr std::chrono::milliseconds memory_release_time{250};

// Stops CaDiCaL when asked to, and when its clause database has grown the process past the
// memory budget (checked now and then: reading the figure costs a system call).
class StopHook : public CaDiCaL::Terminator {
public:
    StopHook(const std::atomic<bool>& stop, MemoryBudget& budget)
        : stop_(&stop), budget_(&budget) {}
    bool terminate() override {
        if (stop_->load(std::memory_order_relaxed)) {
            return true;
        }
        if (++calls_ % 256 == 0 && budget_->stop_for(SatEngine::resident_bytes())) {
            out_of_memory_ = true;
        }
        return out_of_memory_;
    }
    bool out_of_memory() const { return out_of_memory_; }

private:
    const std::atomic<bool>* stop_;
    MemoryBudget* budget_;
    unsigned long calls_ = 0;
    bool out_of_memory_ = false;
};

// Builds the clauses of a problem whose cells were narrowed by the line deduction.
class Encoder {
public:
    Encoder(const SolverProblem& problem, const std::vector<ColorSet>& cells, CaDiCaL::Solver& sat)
        : problem_(problem), cells_(cells), sat_(sat) {}

    // The variables encode() will make, from the windows the line deduction leaves.
    long count_variables() {
        long total = problem_.cell_count();
        for (int line = 0; line < problem_.line_count(); ++line) {
            const SolverProblem::Line& shape = problem_.line(line);
            const auto clues = problem_.clues(line);
            std::vector<ColorSet> line_cells(static_cast<std::size_t>(shape.length));
            for (int i = 0; i < shape.length; ++i) {
                line_cells[i] = cells_[shape.first_cell + i * shape.stride];
            }
            if (!line_solver_.solve(clues, line_cells)) {
                continue;
            }
            for (std::size_t k = 0; k < clues.size(); ++k) {
                const int span = line_solver_.last_start(static_cast<int>(k)) -
                                 line_solver_.first_start(static_cast<int>(k));
                total += 2L * span + clues[k].length;
            }
        }
        return total;
    }

    void encode() {
        true_lit_ = new_variable();
        clause({true_lit_});
        encode_cells();
        for (int line = 0; line < problem_.line_count(); ++line) {
            encode_line(line);
        }
    }

    // The number of variables made; the next free one is one more.
    int variables() const { return variables_; }

    // The variable that says cell holds colour number color; false when it cannot.
    int color_lit(int cell, int color) const {
        const int offset = color_offset_[cell];
        if (offset < 0 || (cells_[cell] & color_value(color)) == 0) {
            return -true_lit_;
        }
        const ColorSet below = cells_[cell] & (color_value(color) - 1) & ~blank_value;
        return offset + std::popcount(below);
    }

private:
    int new_variable() { return ++variables_; }

    void clause(std::initializer_list<int> literals) {
        for (int literal : literals) {
            sat_.add(literal);
        }
        sat_.add(0);
    }

    int free_space(int line) const {
        int packed = 0;
        const auto clues = problem_.clues(line);
        for (std::size_t k = 0; k < clues.size(); ++k) {
            packed += clues[k].length;
            if (k + 1 < clues.size() && clues[k].color == clues[k + 1].color) {
                ++packed;
            }
        }
        return problem_.line(line).length - packed;
    }

    // One variable per colour a cell may still take; at most one of them, and at least one
    // when the cell cannot be blank.
    void encode_cells() {
        color_offset_.assign(cells_.size(), -1);
        for (std::size_t cell = 0; cell < cells_.size(); ++cell) {
            const ColorSet colors = cells_[cell] & ~blank_value;
            if (colors == 0) {
                continue;
            }
            color_offset_[cell] = variables_ + 1;
            std::vector<int> literals;
            for (ColorSet rest = colors; rest != 0; rest &= rest - 1) {
                literals.push_back(new_variable());
            }
            for (std::size_t a = 0; a < literals.size(); ++a) {
                for (std::size_t b = a + 1; b < literals.size(); ++b) {
                    clause({-literals[a], -literals[b]});
                }
            }
            if ((cells_[cell] & blank_value) == 0) {
                for (int literal : literals) {
                    sat_.add(literal);
                }
                sat_.add(0);
            }
        }
    }

    // starts_by(k, p) says block k starts at or before p. Each block's window is the range of
    // starts the line deduction left it: before the window the variable is false, from its
    // last position on it is true.
    void encode_line(int line) {
        const SolverProblem::Line& shape = problem_.line(line);
        const auto clues = problem_.clues(line);
        const int count = static_cast<int>(clues.size());
        std::vector<ColorSet> line_cells(static_cast<std::size_t>(shape.length));
        for (int i = 0; i < shape.length; ++i) {
            line_cells[i] = cells_[shape.first_cell + i * shape.stride];
        }
        if (!line_solver_.solve(clues, line_cells)) {
            clause({-true_lit_});
            return;
        }
        std::vector<int> lowest(static_cast<std::size_t>(count));
        std::vector<int> highest(static_cast<std::size_t>(count));
        std::vector<int> first_var(static_cast<std::size_t>(count));
        for (int k = 0; k < count; ++k) {
            lowest[k] = line_solver_.first_start(k);
            highest[k] = line_solver_.last_start(k);
            first_var[k] = variables_ + 1;
            variables_ += highest[k] - lowest[k];
        }
        auto starts_by = [&](int k, int p) {
            if (p < lowest[k]) {
                return -true_lit_;
            }
            if (p >= highest[k]) {
                return true_lit_;
            }
            return first_var[k] + (p - lowest[k]);
        };
        for (int k = 0; k < count; ++k) {
            for (int p = lowest[k]; p + 1 < highest[k]; ++p) {
                clause({-starts_by(k, p), starts_by(k, p + 1)});
            }
            if (k + 1 < count) {
                const int gap = clues[k].color == clues[k + 1].color ? 1 : 0;
                const int distance = clues[k].length + gap;
                for (int q = lowest[k + 1]; q < highest[k + 1]; ++q) {
                    clause({-starts_by(k + 1, q), starts_by(k, q - distance)});
                }
            }
        }

        // covers[i]: the blocks that can cover cell i, each with its cover variable.
        std::vector<std::vector<std::pair<int, int>>> covers(
            static_cast<std::size_t>(shape.length));
        for (int k = 0; k < count; ++k) {
            const int run = clues[k].length;
            for (int i = lowest[k]; i < highest[k] + run; ++i) {
                const int covered = new_variable();
                const int started = starts_by(k, i);
                const int not_ended = -starts_by(k, i - run);
                clause({-covered, started});
                clause({-covered, not_ended});
                clause({covered, -started, -not_ended});
                covers[i].emplace_back(k, covered);
            }
        }
        for (int i = 0; i < shape.length; ++i) {
            const int cell = shape.first_cell + i * shape.stride;
            std::vector<int> colors_here;
            for (const auto& [k, covered] : covers[i]) {
                const int color = color_lit(cell, clues[k].color);
                clause({-covered, color});
                if (std::find(colors_here.begin(), colors_here.end(), clues[k].color) ==
                    colors_here.end()) {
                    colors_here.push_back(clues[k].color);
                }
            }
            for (ColorSet rest = cells_[cell] & ~blank_value; rest != 0; rest &= rest - 1) {
                const int color = std::countr_zero(rest);
                sat_.add(-color_lit(cell, color));
                for (const auto& [k, covered] : covers[i]) {
                    if (clues[k].color == color) {
                        sat_.add(covered);
                    }
                }
                sat_.add(0);
            }
        }
    }

    const SolverProblem& problem_;
    const std::vector<ColorSet>& cells_;
    CaDiCaL::Solver& sat_;
    ExactLineSolver line_solver_;
    int variables_ = 0;
    int true_lit_ = 0;
    std::vector<int> color_offset_;
};

std::vector<ColorSet> read_solution(const SolverProblem& problem,
                                    const std::vector<ColorSet>& cells, const Encoder& encoder,
                                    CaDiCaL::Solver& sat) {
    std::vector<ColorSet> solution(cells.size(), blank_value);
    for (int cell = 0; cell < problem.cell_count(); ++cell) {
        for (ColorSet rest = cells[cell] & ~blank_value; rest != 0; rest &= rest - 1) {
            const int color = std::countr_zero(rest);
            if (sat.val(encoder.color_lit(cell, color)) > 0) {
                solution[cell] = color_value(color);
            }
        }
    }
    return solution;
}

// Another solution must empty at least one cell this one fills: the clues fix how many cells
// of each colour a line has, so a picture that keeps every filled cell is this one. Cells the
// line deduction decided are the same in every solution and are left out. False when no
// cell is left, which proves the solution unique.
bool exclude(const SolverProblem& problem, const std::vector<ColorSet>& cells,
             const std::vector<ColorSet>& solution, const Encoder& encoder, CaDiCaL::Solver& sat) {
    bool any = false;
    for (int cell = 0; cell < problem.cell_count(); ++cell) {
        if (!is_decided(cells[cell]) && solution[cell] != blank_value) {
            sat.add(-encoder.color_lit(cell, decided_color(solution[cell])));
            any = true;
        }
    }
    if (any) {
        sat.add(0);
    }
    return any;
}

// Clauses that hold a picture to the clues' symmetries while `switch_on` is true: each cell
// takes the colours of the cell it lands on.
void add_symmetry_clauses(const SolverProblem& problem, const std::vector<ColorSet>& cells,
                          const std::vector<std::vector<int>>& symmetries, const Encoder& encoder,
                          int switch_on, CaDiCaL::Solver& sat) {
    for (const std::vector<int>& image : symmetries) {
        for (int cell = 0; cell < problem.cell_count(); ++cell) {
            const int other = image[cell];
            // Decided cells need no clauses: a picture found must meet the clues anyway.
            if (other <= cell || (is_decided(cells[cell]) && is_decided(cells[other]))) {
                continue;
            }
            for (ColorSet rest = (cells[cell] | cells[other]) & ~blank_value; rest != 0;
                 rest &= rest - 1) {
                const int color = std::countr_zero(rest);
                const int here = encoder.color_lit(cell, color);
                const int there = encoder.color_lit(other, color);
                for (const auto& [from, to] : {std::pair{here, there}, std::pair{there, here}}) {
                    sat.add(-switch_on);
                    sat.add(-from);
                    sat.add(to);
                    sat.add(0);
                }
            }
        }
    }
}

// Engines on one puzzle take different seeds, configurations and first phases, so that
// they go different ways.
void configure(CaDiCaL::Solver& sat, int variant) {
    // The configuration for satisfiable formulas stays in the stable search mode. Most runs
    // are spent finding a solution; the run that proves there is no further one is short on
    // every puzzle measured, and no slower this way.
    sat.configure(variant % 4 < 2 ? "sat" : "default");
    sat.set("quiet", 1);
    sat.set("phase", variant % 2 == 0 ? 1 : 0);
    sat.set("seed", variant);
}

} // namespace

bool MemoryBudget::stop_for(std::size_t resident) {
    if (resident <= bytes_) {
        return false;
    }
    const long long now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count();
    long long last = last_stop_ns_.load();
    const long long release =
        std::chrono::duration_cast<std::chrono::nanoseconds>(memory_release_time).count();
    return now - last >= release && last_stop_ns_.compare_exchange_strong(last, now);
}

std::size_t SatEngine::resident_bytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    if (!(statm >> pages >> resident)) {
        return 0;
    }
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// What line deduction and probing decided without a guess is settled already: the clauses
// cover only the rest.
AnalysisResult SatEngine::solve(const SolverProblem& problem, const std::vector<ColorSet>& cells,
                                const Settings& settings, MemoryBudget& budget,
                                const std::atomic<bool>& stop) {
    AnalysisResult result;
    result.settled_by = SolverEngine::SAT;
    std::vector<std::vector<ColorSet>> found;
    auto finish = [&](StopReason reason) {
        result.stopped = reason;
        result.settled = reason == StopReason::NONE;
        result.first_solutions = pictures_of(problem, found);
        return result;
    };

    CaDiCaL::Solver sat;
    configure(sat, settings.variant);
    Encoder encoder(problem, cells, sat);
    const long variables = encoder.count_variables();
    if (SatEngine::resident_bytes() +
            static_cast<std::size_t>(variables) * encoded_bytes_per_variable >
        budget.bytes()) {
        return finish(StopReason::MEMORY);
    }
    StopHook hook(stop, budget);
    sat.connect_terminator(&hook);
    encoder.encode();
    // Where the clues are symmetric, symmetric pictures are looked for first: that problem is
    // half the size, and the only picture of a puzzle with one solution is one. Each picture
    // found is excluded as usual; once no further symmetric one exists, the symmetry is
    // dropped for good, so the count is that of all pictures.
    const std::vector<std::vector<int>> symmetries =
        settings.symmetry ? clue_symmetries(problem) : std::vector<std::vector<int>>{};
    int symmetric = 0;
    if (!symmetries.empty()) {
        symmetric = encoder.variables() + 1;
        add_symmetry_clauses(problem, cells, symmetries, encoder, symmetric, sat);
    }
    const std::size_t limit = settings.solution_limit;
    while (limit == 0 || result.solutions < limit) {
        if (stop.load()) {
            sat.disconnect_terminator();
            return finish(StopReason::CANCELLED);
        }
        if (symmetric != 0) {
            sat.assume(symmetric);
        }
        const int answer = sat.solve();
        if (answer == 0) {
            sat.disconnect_terminator();
            return finish(hook.out_of_memory() ? StopReason::MEMORY : StopReason::CANCELLED);
        }
        if (symmetric != 0 && answer == 20) {
            sat.add(-symmetric);
            sat.add(0);
            symmetric = 0;
            continue;
        }
        if (answer == 20) {
            result.exhausted = true;
            break;
        }
        std::vector<ColorSet> solution = read_solution(problem, cells, encoder, sat);
        ++result.solutions;
        const bool more_possible = exclude(problem, cells, solution, encoder, sat);
        if (found.size() < 2) {
            found.push_back(std::move(solution));
        }
        if (!more_possible) {
            result.exhausted = true;
            break;
        }
    }
    sat.disconnect_terminator();
    return finish(StopReason::NONE);
}

CubeQueue::CubeQueue(std::vector<Split> splits, std::size_t solution_limit)
    : splits_(std::move(splits)), limit_(solution_limit) {
    const long cubes = 1L << splits_.size();
    for (long cube = cubes - 1; cube >= 0; --cube) {
        waiting_.push_back(cube);
    }
    open_ = cubes;
}

long CubeQueue::take() {
    const std::lock_guard lock(mutex_);
    if (waiting_.empty()) {
        return -1;
    }
    const long cube = waiting_.back();
    waiting_.pop_back();
    return cube;
}

void CubeQueue::give_back(long cube) {
    const std::lock_guard lock(mutex_);
    waiting_.push_back(cube);
}

void CubeQueue::finished_cube() {
    const std::lock_guard lock(mutex_);
    --open_;
}

bool CubeQueue::all_searched() const {
    const std::lock_guard lock(mutex_);
    return open_ == 0;
}

bool CubeQueue::add_solution(const std::vector<ColorSet>& solution) {
    const std::lock_guard lock(mutex_);
    if (limit_ != 0 && count_ >= limit_) {
        return false; // another engine reached the limit first
    }
    ++count_;
    if (first_.size() < 2) {
        first_.push_back(solution);
    }
    return limit_ == 0 || count_ < limit_;
}

bool CubeQueue::limit_reached() const {
    const std::lock_guard lock(mutex_);
    return limit_ != 0 && count_ >= limit_;
}

std::size_t CubeQueue::solution_count() const {
    const std::lock_guard lock(mutex_);
    return count_;
}

std::vector<std::vector<ColorSet>> CubeQueue::first_solutions() const {
    const std::lock_guard lock(mutex_);
    return first_;
}

StopReason SatEngine::solve_cubes(const SolverProblem& problem, const std::vector<ColorSet>& cells,
                                  int variant, CubeQueue& cubes, MemoryBudget& budget,
                                  const std::atomic<bool>& stop) {
    CaDiCaL::Solver sat;
    configure(sat, variant);
    Encoder encoder(problem, cells, sat);
    const long variables = encoder.count_variables();
    if (SatEngine::resident_bytes() +
            static_cast<std::size_t>(variables) * encoded_bytes_per_variable >
        budget.bytes()) {
        return StopReason::MEMORY;
    }
    StopHook hook(stop, budget);
    sat.connect_terminator(&hook);
    encoder.encode();
    StopReason reason = StopReason::NONE;
    for (long cube = cubes.take(); cube >= 0; cube = cubes.take()) {
        bool cube_done = false;
        while (!cube_done) {
            if (stop.load() || cubes.limit_reached()) {
                reason = StopReason::CANCELLED;
                break;
            }
            for (std::size_t i = 0; i < cubes.splits().size(); ++i) {
                const CubeQueue::Split& split = cubes.splits()[i];
                const int literal = encoder.color_lit(split.cell, split.color);
                sat.assume((cube >> i) & 1 ? literal : -literal);
            }
            const int answer = sat.solve();
            if (answer == 0) {
                reason = hook.out_of_memory() ? StopReason::MEMORY : StopReason::CANCELLED;
                break;
            }
            if (answer == 20) {
                cube_done = true;
                break;
            }
            const std::vector<ColorSet> solution = read_solution(problem, cells, encoder, sat);
            // The exclusion holds in every cube: the solution lies in this one only.
            const bool more_possible = exclude(problem, cells, solution, encoder, sat);
            const bool more_wanted = cubes.add_solution(solution);
            if (!more_possible) {
                // Every cell was decided at the root: this was the only picture.
                cube_done = true;
            }
            if (!more_wanted) {
                reason = StopReason::CANCELLED;
                cube_done = true;
            }
        }
        if (cube_done) {
            cubes.finished_cube();
        } else {
            cubes.give_back(cube);
        }
        if (reason != StopReason::NONE) {
            break;
        }
    }
    sat.disconnect_terminator();
    return reason;
}

std::vector<CubeQueue::Split> SatEngine::split_cells(const SolverProblem& problem,
                                                     const std::vector<ColorSet>& cells, int count,
                                                     const std::atomic<bool>& stop) {
    constexpr int most_candidates = 400;
    Propagator propagator(problem);
    for (int cell = 0; cell < problem.cell_count(); ++cell) {
        propagator.narrow(cell, cells[cell]);
    }
    std::vector<int> undecided;
    if (propagator.propagate() != Propagator::Outcome::FIXED_POINT) {
        return {};
    }
    for (int cell = 0; cell < problem.cell_count(); ++cell) {
        if (!is_decided(propagator.cell(cell))) {
            undecided.push_back(cell);
        }
    }
    const std::size_t step = std::max<std::size_t>(1, undecided.size() / most_candidates);
    struct Scored {
        double score;
        CubeQueue::Split split;
    };
    std::vector<Scored> scored;
    for (std::size_t i = 0; i < undecided.size() && !stop.load(); i += step) {
        const int cell = undecided[i];
        const ColorSet values = propagator.cell(cell);
        const int color = std::countr_zero(static_cast<ColorSet>(values & ~blank_value));
        if ((values & ~blank_value) == 0) {
            continue;
        }
        double score = 1;
        for (const ColorSet value :
             {color_value(color), static_cast<ColorSet>(values & ~color_value(color))}) {
            const std::size_t mark = propagator.mark();
            const int before = propagator.undecided_cells();
            int decided = before;
            if (propagator.narrow(cell, value) &&
                propagator.propagate() != Propagator::Outcome::CONTRADICTION) {
                decided = before - propagator.undecided_cells();
            }
            propagator.undo(mark);
            score *= 1.0 + decided;
        }
        scored.push_back({score, {cell, color}});
    }
    std::sort(scored.begin(), scored.end(),
              [](const Scored& a, const Scored& b) { return a.score > b.score; });
    std::vector<CubeQueue::Split> splits;
    for (std::size_t i = 0; i < scored.size() && static_cast<int>(splits.size()) < count; ++i) {
        splits.push_back(scored[i].split);
    }
    return splits;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "generate/logic_solver.hpp"

#include "generate/simple_line_rules.hpp"
#include "solver/exact_line_solver.hpp"
#include "solver/propagator.hpp"

#include <algorithm>
#include <optional>

namespace {

// Solves a puzzle with three rule sets of growing strength: simple line rules, full line
// propagation, and probing, which tries values and removes those that fail. Cells are sets of
// still possible values that narrow until they are decided or a stage has nothing more to learn.
// One entry point applies a chosen rule set, the other climbs through them to find the first that
// suffices. Propagation and probing share one Propagator, so probing starts from what line logic
// has already settled.
int count_undecided(const std::vector<ColorSet>& cells) {
    return static_cast<int>(
        std::count_if(cells.begin(), cells.end(), [](ColorSet set) { return !is_decided(set); }));
}

// The limit itself is still allowed: with a budget of 2, a count of 2 goes on and 3 stops.
bool over_budget(long used, long budget) {
    return budget >= 0 && used > budget;
}

// The simple line rules on every line, again on the lines crossing every changed cell, until
// nothing changes.
LogicOutcome solve_by_simple_rules(const SolverProblem& problem, const std::atomic<bool>& stop,
                                   long budget) {
    LogicOutcome outcome;
    const int cell_count = problem.cell_count();
    outcome.cells.resize(static_cast<std::size_t>(cell_count));
    for (int i = 0; i < cell_count; ++i) {
        outcome.cells[static_cast<std::size_t>(i)] = problem.initial_values(i);
    }
    const int line_count = problem.line_count();
    std::vector<int> queue;
    std::vector<char> queued(static_cast<std::size_t>(line_count), 1);
    for (int line = line_count - 1; line >= 0; --line) {
        queue.push_back(line);
    }
    SimpleLineRules rules;
    std::vector<ColorSet> line_cells;
    long deductions = 0;
    while (!queue.empty()) {
        if (stop.load(std::memory_order_relaxed) || over_budget(++deductions, budget)) {
            outcome.stopped = true;
            break;
        }
        const int line = queue.back();
        queue.pop_back();
        // Cleared before the rules run, so that a later change in a crossing line can queue this
        // line again.
        queued[static_cast<std::size_t>(line)] = 0;
        const SolverProblem::Line& shape = problem.line(line);
        line_cells.resize(static_cast<std::size_t>(shape.length));
        for (int i = 0; i < shape.length; ++i) {
            line_cells[static_cast<std::size_t>(i)] =
                outcome.cells[static_cast<std::size_t>(shape.first_cell + i * shape.stride)];
        }
        if (!rules.apply(problem.clues(line), line_cells)) {
            outcome.contradiction = true;
            break;
        }
        for (int i = 0; i < shape.length; ++i) {
            const int cell = shape.first_cell + i * shape.stride;
            ColorSet& stored = outcome.cells[static_cast<std::size_t>(cell)];
            if (stored == line_cells[static_cast<std::size_t>(i)]) {
                continue;
            }
            stored = line_cells[static_cast<std::size_t>(i)];
            // Lines numbered below the height are rows and the rest are columns, so a cell changed
            // by a row wakes its column and the other way round. The line just handled is not
            // queued itself; it returns only when a crossing line changes one of its cells.
            const int crossing =
                line < problem.height() ? problem.column_line_of(cell) : problem.row_of(cell);
            // The flag keeps a line from being in the queue twice, however many of its cells
            // change.
            if (!queued[static_cast<std::size_t>(crossing)]) {
                queued[static_cast<std::size_t>(crossing)] = 1;
                queue.push_back(crossing);
            }
        }
    }
    outcome.undecided = count_undecided(outcome.cells);
    // The simple rules do not see every contradiction: a puzzle without a solution could end
    // with every cell decided and some line wrong.
    if (outcome.undecided == 0 && !outcome.stopped && !outcome.contradiction) {
        ExactLineSolver check;
        for (int line = 0; line < line_count && !outcome.contradiction; ++line) {
            const SolverProblem::Line& shape = problem.line(line);
            line_cells.resize(static_cast<std::size_t>(shape.length));
            for (int i = 0; i < shape.length; ++i) {
                line_cells[static_cast<std::size_t>(i)] =
                    outcome.cells[static_cast<std::size_t>(shape.first_cell + i * shape.stride)];
            }
            // Works on a copy refilled for each line, so the check leaves the cells of the outcome
            // untouched.
            outcome.contradiction = !check.solve(problem.clues(line), line_cells);
        }
    }
    return outcome;
}

enum class ProbeResult { DONE, CONTRADICTION, STOPPED };

// Probing at the root: every value of every undecided cell is tried with line logic, and a
// value that leads to a contradiction is removed; rounds repeat while they learn something.
ProbeResult probe(Propagator& state, const std::atomic<bool>& stop, long budget) {
    const int cell_count = state.problem().cell_count();
    bool learned = true;
    // A removal can make a value that passed earlier fail, so one full round without a removal is
    // needed to finish. Rounds must end, because each one that learns something removes at least
    // one value.
    while (learned && state.undecided_cells() > 0) {
        learned = false;
        for (int cell = 0; cell < cell_count; ++cell) {
            // Walks over a snapshot of the cell's set, one bit at a time, lowest first: 0b0110
            // gives the value 0b0010, then values becomes 0b0100 and gives that. It ends early
            // once the cell is decided.
            for (ColorSet values = state.cell(cell); !is_decided(state.cell(cell)) && values != 0;
                 values &= values - 1) {
                const ColorSet value = values & (~values + 1);
                // The snapshot can be out of date: propagation after an earlier removal may have
                // taken this value away too.
                if ((state.cell(cell) & value) == 0) {
                    continue;
                }
                // Checked between probes, when no assumed value is in the state, so a stopped
                // probe leaves only proven deductions behind.
                if (stop.load(std::memory_order_relaxed) ||
                    over_budget(state.line_deductions(), budget)) {
                    return ProbeResult::STOPPED;
                }
                const std::size_t mark = state.mark();
                const bool consistent = state.narrow(cell, value) &&
                                        state.propagate() != Propagator::Outcome::CONTRADICTION;
                // Undone even when the value held up, because what followed from it rests on an
                // assumption and not on proof.
                state.undo(mark);
                if (consistent) {
                    continue;
                }
                learned = true;
                // This narrowing is kept, since the value was shown to be impossible: a cell at
                // 0b11 whose value 0b01 failed becomes 0b10. If the removal fails as well, the
                // puzzle has no solution.
                if (!state.narrow(cell, state.cell(cell) & ~value) ||
                    state.propagate() == Propagator::Outcome::CONTRADICTION) {
                    return ProbeResult::CONTRADICTION;
                }
            }
        }
    }
    return ProbeResult::DONE;
}

// Leaves the contradiction and stopped flags for the caller to set, as the state alone does not
// tell how the stage ended.
LogicOutcome outcome_of(const Propagator& state) {
    LogicOutcome outcome;
    outcome.cells = state.cells();
    outcome.undecided = state.undecided_cells();
    return outcome;
}

} // namespace

// Any difficulty above medium goes through to probing, so expert gives the same result as hard
// here.
LogicOutcome solve_by_rules(const SolverProblem& problem, Difficulty rules,
                            const std::atomic<bool>& stop, long budget) {
    if (rules == Difficulty::easy) {
        return solve_by_simple_rules(problem, stop, budget);
    }
    Propagator state(problem);
    const Propagator::Outcome lines = state.propagate(budget);
    // Without a fixed point the cells are returned as far as they got, and probing is not started
    // on them.
    if (lines != Propagator::Outcome::FIXED_POINT) {
        LogicOutcome outcome = outcome_of(state);
        outcome.contradiction = lines == Propagator::Outcome::CONTRADICTION;
        outcome.stopped = lines == Propagator::Outcome::OUT_OF_BUDGET;
        return outcome;
    }
    if (rules == Difficulty::medium) {
        return outcome_of(state);
    }
    const ProbeResult probed = probe(state, stop, budget);
    LogicOutcome outcome = outcome_of(state);
    outcome.contradiction = probed == ProbeResult::CONTRADICTION;
    outcome.stopped = probed == ProbeResult::STOPPED;
    return outcome;
}

// The simple rules count their deductions apart from the Propagator, so the budget is not one
// total for all stages.
std::optional<Difficulty> logic_difficulty(const SolverProblem& problem,
                                           const std::atomic<bool>& stop, long budget,
                                           bool* stopped) {
    auto note_stop = [&](bool value) {
        if (stopped != nullptr) {
            *stopped = value;
        }
    };
    // Reset first, so that a returned grade leaves it false.
    note_stop(false);
    const LogicOutcome simple = solve_by_simple_rules(problem, stop, budget);
    if (simple.solved()) {
        return Difficulty::easy;
    }
    if (simple.contradiction || simple.stopped) {
        // Tells the two empty results apart: a contradiction is final and leaves the flag false,
        // while a stop means the answer is still open.
        note_stop(simple.stopped);
        return std::nullopt;
    }
    // Starts again from the problem and not from the cells the simple rules narrowed.
    Propagator state(problem);
    const Propagator::Outcome lines = state.propagate(budget);
    if (lines != Propagator::Outcome::FIXED_POINT) {
        note_stop(lines == Propagator::Outcome::OUT_OF_BUDGET);
        return std::nullopt;
    }
    if (state.undecided_cells() == 0) {
        return Difficulty::medium;
    }
    const ProbeResult probed = probe(state, stop, budget);
    if (probed == ProbeResult::STOPPED) {
        note_stop(true);
        return std::nullopt;
    }
    if (probed == ProbeResult::DONE && state.undecided_cells() == 0) {
        return Difficulty::hard;
    }
    // Reached on a contradiction or with cells still open, both with the flag false; grade_puzzle
    // then lets the search decide between expert and no grade.
    return std::nullopt;
}

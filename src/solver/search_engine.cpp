// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/search_engine.hpp"

#include <algorithm>
#include <bit>

// On large grids a round probes at most probe_cells_per_round cells, taking turns over the
// candidates, so that a round stays short and the search keeps moving.
SearchEngine::SearchEngine(const SolverProblem& problem, std::size_t solution_limit,
                           const SolverOptions& options)
    : problem_(&problem), propagator_(problem), solution_limit_(solution_limit),
      seen_stamp_(static_cast<std::size_t>(problem.cell_count()), 0),
      seen_branches_(static_cast<std::size_t>(problem.cell_count()), 0),
      seen_union_(static_cast<std::size_t>(problem.cell_count()), 0),
      useless_rounds_before_pause_(static_cast<int>(options.probe_useless_rounds)),
      longest_probing_pause_(options.probe_longest_pause),
      most_probes_per_round_(static_cast<std::size_t>(options.probe_cells_per_round)) {}

// SOLUTION costs no budget, but it always leads to BACKTRACK or DONE, so the loop cannot spin on
// it. Running out of budget leaves phase_ and the probing state as they are, and the next call
// carries on from there.
bool SearchEngine::step(long budget) {
    while (budget > 0 && phase_ != Phase::DONE) {
        switch (phase_) {
        case Phase::PROPAGATE:
            propagate_step(budget);
            break;
        case Phase::PROBE:
            probe_step(budget);
            break;
        case Phase::BRANCH:
            // A step ends before the first guess, so that callers can see that moment.
            if (decisions_.empty() && !paused_before_first_guess_) {
                // The flag lets the next call go past this point. phase_ stays BRANCH, which is
                // what at_first_guess() reads.
                paused_before_first_guess_ = true;
                return false;
            }
            branch();
            --budget;
            break;
        case Phase::SOLUTION:
            record_solution();
            break;
        case Phase::BACKTRACK:
            backtrack();
            --budget;
            break;
        case Phase::DONE:
            break;
        }
    }
    return finished();
}

void SearchEngine::propagate_step(long& budget) {
    const long before = propagator_.line_deductions();
    const Propagator::Outcome outcome = propagator_.propagate(budget);
    // At least 1 is charged even when no line was deduced, so every pass through the loop uses up
    // some budget.
    budget -= std::max(1L, propagator_.line_deductions() - before);
    if (outcome == Propagator::Outcome::OUT_OF_BUDGET) {
        return;
    }
    if (outcome == Propagator::Outcome::CONTRADICTION) {
        if (!root_settled_) {
            root_settled_ = true;
        }
        phase_ = Phase::BACKTRACK;
        return;
    }
    const bool solved = propagator_.undecided_cells() == 0;
    // The first fixed point is reached before any probe or guess, so only this one can set
    // line_solvable_. A later node solved with their help must not change it.
    if (!root_settled_) {
        root_settled_ = true;
        line_solvable_ = solved;
    }
    if (solved) {
        phase_ = Phase::SOLUTION;
        return;
    }
    // The counter moves only while probing is off. With a pause of 32, 31 nodes go straight to
    // branching and the 32nd probes again.
    if (!probing_ && ++nodes_without_probing_ >= probing_pause_) {
        probing_ = true;
        useless_rounds_ = 0;
    }
    if (probing_) {
        start_probe_round();
        phase_ = Phase::PROBE;
    } else {
        // best_cell_ is still -1 here, because the last branch() cleared it, so branch() will take
        // the fallback cell.
        phase_ = Phase::BRANCH;
    }
}

// Cells next to a decided cell or the edge carry the most information, so a round probes
// those; when there are none (nothing decided yet) it probes every undecided cell.
void SearchEngine::start_probe_round() {
    // Scores from an earlier round were measured on other cell contents, so the best cell is
    // forgotten along with the old candidates.
    candidates_.clear();
    next_candidate_ = 0;
    round_learned_ = false;
    best_cell_ = -1;
    best_score_ = -1;
    const int width = problem_->width();
    const int height = problem_->height();
    auto decided_or_outside = [&](int x, int y) {
        return x < 0 || y < 0 || x >= width || y >= height ||
               is_decided(propagator_.cell(y * width + x));
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (is_decided(propagator_.cell(y * width + x))) {
                continue;
            }
            if (decided_or_outside(x - 1, y) || decided_or_outside(x + 1, y) ||
                decided_or_outside(x, y - 1) || decided_or_outside(x, y + 1)) {
                candidates_.push_back(y * width + x);
            }
        }
    }
    if (candidates_.empty()) {
        for (int cell = 0; cell < problem_->cell_count(); ++cell) {
            if (!is_decided(propagator_.cell(cell))) {
                candidates_.push_back(cell);
            }
        }
    }
    if (candidates_.size() > most_probes_per_round_) {
        // probe_turn_ carries over between rounds and nodes. With 10 candidates and a maximum of
        // 4, the first round takes positions 0 to 3, the next 4 to 7, the one after 8, 9, 0 and 1.
        // The remainder keeps the start in range when the list changes length.
        const std::size_t first = probe_turn_ % candidates_.size();
        std::rotate(candidates_.begin(), candidates_.begin() + static_cast<std::ptrdiff_t>(first),
                    candidates_.end());
        candidates_.resize(most_probes_per_round_);
        probe_turn_ += most_probes_per_round_;
    }
}

void SearchEngine::probe_step(long& budget) {
    while (next_candidate_ < candidates_.size() && budget > 0) {
        const int cell = candidates_[next_candidate_++];
        // An earlier probe in this round may have decided the cell since the list was built.
        if (is_decided(propagator_.cell(cell))) {
            continue;
        }
        if (!probe_cell(cell, budget)) {
            note_probe_round(true);
            phase_ = Phase::BACKTRACK;
            return;
        }
        if (propagator_.undecided_cells() == 0) {
            note_probe_round(true);
            phase_ = Phase::SOLUTION;
            return;
        }
    }
    // The budget ran out mid-round. The phase stays PROBE and next_candidate_ keeps the place.
    if (next_candidate_ < candidates_.size()) {
        return;
    }
    note_probe_round(round_learned_);
    // What was learned may make values fail that survived before, so the same node is probed
    // again. Each such round removed at least one value from a cell, so this comes to an end.
    if (round_learned_) {
        start_probe_round();
    } else {
        phase_ = Phase::BRANCH;
    }
}

bool SearchEngine::probe_cell(int cell, long& budget) {
    const long before = propagator_.line_deductions();
    // A new stamp makes all the seen_ entries of earlier probes stale without clearing the arrays.
    ++stamp_;
    touched_.clear();
    int branches = 0;
    int fewest = -1;
    ColorSet fewest_value = 0;
    double score = 1;
    for (ColorSet rest = propagator_.cell(cell); rest != 0; rest &= rest - 1) {
        // Isolates the lowest set bit: 0b0110 gives 0b0010 first, and the loop step then leaves
        // 0b0100.
        const ColorSet value = rest & (~rest + 1);
        const ProbeResult result = probe_value(cell, value, branches);
        // A failed value gets no branch number, so the survivors are numbered 0, 1, 2 without
        // gaps, as probe_value() needs for its agreement count.
        if (result.contradiction) {
            continue;
        }
        ++branches;
        // The product favours cells where every value decides a lot: 3 and 5 give 4 * 6 = 24,
        // while 1 and 7 give 2 * 8 = 16.
        score *= 1.0 + result.decided;
        if (fewest < 0 || result.decided < fewest) {
            fewest = result.decided;
            fewest_value = value;
        }
    }
    budget -= std::max(1L, propagator_.line_deductions() - before);
    if (branches == 0) {
        return false;
    }
    if (!keep_agreed(branches)) {
        return false;
    }
    if (is_decided(propagator_.cell(cell)) || branches < std::popcount(propagator_.cell(cell))) {
        return true;
    }
    // The cell whose values decide most is split, and the value that decides least goes
    // first: it constrains the rest least, so it more often leads to a picture.
    if (score > best_score_) {
        best_score_ = score;
        best_cell_ = cell;
        best_value_ = fewest_value;
    }
    return true;
}

SearchEngine::ProbeResult SearchEngine::probe_value(int cell, ColorSet value, int branch) {
    const std::size_t mark = propagator_.mark();
    const int undecided = propagator_.undecided_cells();
    ProbeResult result;
    if (!propagator_.narrow(cell, value) ||
        propagator_.propagate() == Propagator::Outcome::CONTRADICTION) {
        propagator_.undo(mark);
        result.contradiction = true;
        return result;
    }
    result.decided = undecided - propagator_.undecided_cells();
    const std::vector<Propagator::Change>& trail = propagator_.trail();
    // A cell can be on the trail several times but counts once per branch, since its count no
    // longer equals branch after the first match. A cell changed in branches 0 and 2 but not in 1
    // stays at 1 and is dropped by keep_agreed().
    for (std::size_t i = mark; i < trail.size(); ++i) {
        const int changed = trail[i].cell;
        if (branch == 0) {
            if (seen_stamp_[changed] != stamp_) {
                seen_stamp_[changed] = stamp_;
                seen_branches_[changed] = 1;
                seen_union_[changed] = propagator_.cell(changed);
                touched_.push_back(changed);
            }
        } else if (seen_stamp_[changed] == stamp_ && seen_branches_[changed] == branch) {
            seen_branches_[changed] = branch + 1;
            seen_union_[changed] |= propagator_.cell(changed);
        }
    }
    // The cells and the undecided count had to be read before this, as undoing restores them to
    // what they were before the probe.
    propagator_.undo(mark);
    return result;
}

// A cell that changed in every value that survived can keep only the values it took there;
// this also removes the probed cell's own values that led to a contradiction.
bool SearchEngine::keep_agreed(int branches) {
    bool narrowed = false;
    // touched_ holds only cells the first surviving branch changed; a cell left alone there cannot
    // have changed in all of them.
    for (int changed : touched_) {
        if (seen_branches_[changed] != branches) {
            continue;
        }
        // A cell with 0b111 that became 0b001 under one value and 0b011 under the other keeps
        // 0b011.
        const ColorSet agreed = seen_union_[changed];
        if ((propagator_.cell(changed) & agreed) != propagator_.cell(changed)) {
            narrowed = true;
            if (!propagator_.narrow(changed, agreed)) {
                return false;
            }
        }
    }
    if (!narrowed) {
        return true;
    }
    round_learned_ = true;
    // The next probe measures its effect against the current state, so that has to be at its fixed
    // point again.
    return propagator_.propagate() != Propagator::Outcome::CONTRADICTION;
}

void SearchEngine::note_probe_round(bool learned) {
    if (learned) {
        useless_rounds_ = 0;
        probing_pause_ = 16;
        return;
    }
    if (++useless_rounds_ >= useless_rounds_before_pause_) {
        probing_ = false;
        nodes_without_probing_ = 0;
        // The pause doubles before it is used, so the first one after a useful round is 32 nodes,
        // then 64, up to the longest allowed.
        probing_pause_ = std::min(probing_pause_ * 2, longest_probing_pause_);
        useless_rounds_ = 0;
    }
}

int SearchEngine::fallback_cell() const {
    for (int cell = 0; cell < problem_->cell_count(); ++cell) {
        if (!is_decided(propagator_.cell(cell))) {
            return cell;
        }
    }
    return -1;
}

std::vector<ColorSet> SearchEngine::root_cells() const {
    std::vector<ColorSet> cells = propagator_.cells();
    if (decisions_.empty()) {
        return cells;
    }
    const std::vector<Propagator::Change>& trail = propagator_.trail();
    // Works on a copy, from the newest change to the oldest, so a cell changed more than once ends
    // with the value it had before the first guess.
    for (std::size_t i = trail.size(); i > decisions_.front().mark; --i) {
        cells[trail[i - 1].cell] = trail[i - 1].before;
    }
    return cells;
}

void SearchEngine::branch() {
    int cell = best_cell_;
    ColorSet value = best_value_;
    // Later probes in the round may have decided the best cell or removed its chosen value after
    // it was scored.
    if (cell < 0 || is_decided(propagator_.cell(cell)) || (propagator_.cell(cell) & value) == 0) {
        cell = fallback_cell();
        // Filled first: the highest colour number, blank (bit 0) last.
        value = std::bit_floor(propagator_.cell(cell));
    }
    best_cell_ = -1;
    // The mark is taken before narrowing, so that undoing to it removes the guess together with
    // everything deduced from it.
    decisions_.push_back(Decision{propagator_.mark(), cell, value});
    max_depth_ = std::max(max_depth_, depth());
    ++guess_count_;
    propagator_.narrow(cell, value);
    phase_ = Phase::PROPAGATE;
}

void SearchEngine::record_solution() {
    ++solution_count_;
    if (solutions_.size() < kept_solutions) {
        solutions_.push_back(propagator_.cells());
    }
    if (solution_limit_ != 0 && solution_count_ >= solution_limit_) {
        // With no guess pending there is no other branch left, so the search counts as exhausted
        // even though the limit was reached.
        stopped_at_limit_ = !decisions_.empty();
        phase_ = Phase::DONE;
        return;
    }
    phase_ = Phase::BACKTRACK;
}

// The value tried last is ruled out at the level above, which keeps the search complete.
void SearchEngine::backtrack() {
    // No guess is left to revise: the whole space has been searched.
    if (decisions_.empty()) {
        phase_ = Phase::DONE;
        return;
    }
    const Decision decision = decisions_.back();
    decisions_.pop_back();
    propagator_.undo(decision.mark);
    // This must follow the undo, so that it is recorded below the removed guess and lasts until
    // the level above is undone. A cell with 0b0111 that tried 0b0100 goes on with 0b0011; it was
    // undecided when split, so a value always remains.
    propagator_.narrow(decision.cell, ~decision.tried);
    phase_ = Phase::PROPAGATE;
}

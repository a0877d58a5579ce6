// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/hint_search.hpp"

#include <utility>

// Runs a HintScan on a worker thread, passing the gate, checking for cancellation and reporting
// progress around each line.
std::unique_ptr<HintSearchJob> start_hint_search(const Puzzle& puzzle,
                                                 std::shared_ptr<JobGate> gate) {
    auto copy = std::make_shared<Puzzle>(puzzle);
    return std::make_unique<HintSearchJob>(
        [copy, gate = std::move(gate)](HintSearchJob::Control& control) {
            HintScan scan(*copy);
            while (!scan.finished()) {
                if (gate) {
                    gate->pass(control.cancel_flag());
                }
                // Checked after the gate, so that a cancel arriving during the pass still stops
                // the job before another line is deduced.
                if (control.cancelled()) {
                    return std::optional<FoundHint>{};
                }
                scan.look_at_next_line();
                control.report_progress(scan.share_done());
            }
            return scan.take_found();
        },
        HintSearchJob::OnDestroy::LEAVE);
}

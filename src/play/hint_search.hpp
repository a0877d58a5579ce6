// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/puzzle.hpp"
#include "play/hint_scan.hpp"
#include "solver/background_job.hpp"
#include "solver/job_gate.hpp"

#include <memory>
#include <optional>

// The hint search on a puzzle too large to search within a frame, on a copy of the puzzle
// on a worker thread: it stops between lines once cancelled, and publishes the share of the
// lines looked at. The job owns all it uses, so that dropping it never waits for a line.
using HintSearchJob = BackgroundJob<std::optional<FoundHint>>;

// With a gate, the search passes it in front of every line.
std::unique_ptr<HintSearchJob> start_hint_search(const Puzzle& puzzle,
                                                 std::shared_ptr<JobGate> gate = nullptr);

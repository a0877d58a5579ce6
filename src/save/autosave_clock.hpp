// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <limits>

// When to write unsaved work by itself: a fixed time after the first change not yet
// written. Changes that follow it within that time are written with it, so a stream of
// strokes costs one write per period, and no change waits longer than the period.
class AutosaveClock {
public:
    static constexpr uint32_t nothing_due = std::numeric_limits<uint32_t>::max();

    // changes: the work's change count as it is now, taken as written.
    explicit AutosaveClock(uint32_t delay_ms, uint64_t changes = 0)
        : delay(delay_ms), written_changes(changes) {}

    // Lets elapsed_ms pass with the work at its count of changes now; true when a write is
    // due, which the caller follows with written or failed.
    bool advance(uint32_t elapsed_ms, uint64_t changes);
    // The work as of changes is on the disk.
    void written(uint64_t changes);
    // The write failed: it is tried again one period later.
    void failed() { waited = 0; }
    // The milliseconds until the next write is due, or nothing_due.
    uint32_t ms_until_due() const;
    bool waiting() const { return pending; }

private:
    uint32_t delay;
    uint64_t written_changes;
    bool pending = false;
    uint32_t waited = 0;
};

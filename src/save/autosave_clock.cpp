// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/autosave_clock.hpp"

#include <algorithm>

// Turns frame times and a change count into one deadline: the wait starts at the first unwritten
// change seen, and once due it stays due until written or failed resets it.
bool AutosaveClock::advance(uint32_t elapsed_ms, uint64_t changes) {
    if (!pending) {
        if (changes == written_changes) {
            return false;
        }
        // The change came within this frame: its time starts now.
        pending = true;
        waited = 0;
        return delay == 0;
    }
    // Compares with the time left before adding, so the sum cannot wrap: with delay 1000 and
    // waited 900, an elapsed 200 exceeds 100 and waited becomes 1000.
    waited = elapsed_ms > delay - std::min(waited, delay) ? delay : waited + elapsed_ms;
    return waited >= delay;
}

void AutosaveClock::written(uint64_t changes) {
    written_changes = changes;
    pending = false;
    waited = 0;
}

uint32_t AutosaveClock::ms_until_due() const {
    return pending ? delay - std::min(waited, delay) : nothing_due;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The time spent on one attempt at a puzzle, in milliseconds: it counts the frames in which
// the puzzle screen is on top, so a menu or dialog over it stops the clock.
class PlayClock {
public:
    static constexpr uint32_t shown_resolution_ms = 1000;

    uint32_t elapsed() const { return elapsed_ms; }
    void set(uint32_t ms) { elapsed_ms = ms; }
    void advance(uint32_t ms) { elapsed_ms += ms; }
    // How long until the shown time (whole seconds) changes.
    uint32_t until_next_second() const {
        return shown_resolution_ms - elapsed_ms % shown_resolution_ms;
    }

private:
    uint32_t elapsed_ms = 0;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <optional>

// Keeps frames from starting faster than the display can show them. Where presenting waits
// for the display this costs nothing; where it does not (no vertical synchronisation), it
// keeps an animation from spinning a core.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Used when the display does not report its refresh rate.
    static constexpr int fallback_refresh_rate = 60;

    // Sleeps until a refresh interval of the display has passed since the last frame began.
    void wait_for_next_frame(int refresh_rate_hz);
    // The next frame need not wait: the loop has just slept for input anyway.
    void forget_last_frame() { last_frame_start.reset(); }

    // The shortest time between the starts of two frames at this refresh rate.
    static Clock::duration frame_interval(int refresh_rate_hz);

private:
    std::optional<Clock::time_point> last_frame_start;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/frame_pacer.hpp"

#include <thread>

namespace {

// A frame that comes this close to its time goes ahead: sleeping so briefly could only make a
// synchronised present miss its refresh.
constexpr auto wait_tolerance = std::chrono::milliseconds(1);

} // namespace

FramePacer::Clock::duration FramePacer::frame_interval(int refresh_rate_hz) {
    const int rate = refresh_rate_hz > 0 ? refresh_rate_hz : fallback_refresh_rate;
    return std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) / rate;
}

void FramePacer::wait_for_next_frame(int refresh_rate_hz) {
    Clock::time_point now = Clock::now();
    if (last_frame_start) {
        const Clock::time_point due = *last_frame_start + frame_interval(refresh_rate_hz);
        if (due - now > wait_tolerance) {
            std::this_thread::sleep_until(due);
            now = Clock::now();
        }
    }
    last_frame_start = now;
}

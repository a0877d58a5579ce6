// SPDX-License-Identifier: GPL-3.0-or-later
// Frames no faster than the display refreshes.
#include "app/frame_pacer.hpp"

#include <gtest/gtest.h>

namespace {

using std::chrono::milliseconds;

TEST(FramePacer, TheIntervalFollowsTheRefreshRateAndAssumesSixtyWhenUnknown) {
    EXPECT_EQ(FramePacer::frame_interval(100), milliseconds(10));
    EXPECT_EQ(FramePacer::frame_interval(0), FramePacer::frame_interval(60));
    EXPECT_EQ(FramePacer::frame_interval(-5), FramePacer::frame_interval(60));
    EXPECT_LT(FramePacer::frame_interval(144), FramePacer::frame_interval(60));
}

TEST(FramePacer, FramesStartAnIntervalApartUnlessTheLoopHasJustSlept) {
    FramePacer pacer;
    const auto start = FramePacer::Clock::now();
    // At one frame a second, a wait would be plain to see.
    pacer.wait_for_next_frame(1);
    EXPECT_LT(FramePacer::Clock::now() - start, milliseconds(500)) << "the first frame waits not";
    pacer.wait_for_next_frame(100);
    pacer.wait_for_next_frame(100);
    // Two more frames at 100 Hz: at least 20 ms, less the millisecond let through early.
    EXPECT_GE(FramePacer::Clock::now() - start, milliseconds(18));

    pacer.forget_last_frame();
    const auto after_sleep = FramePacer::Clock::now();
    pacer.wait_for_next_frame(1);
    EXPECT_LT(FramePacer::Clock::now() - after_sleep, milliseconds(500));
}

} // namespace

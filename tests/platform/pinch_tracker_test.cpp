// SPDX-License-Identifier: GPL-3.0-or-later
// Two fingers of one device make a pinch; one, three, or fingers of two devices do not.
#include "platform/pinch_tracker.hpp"

#include <gtest/gtest.h>

namespace {

TEST(PinchTracker, TwoFingersSpreadingOrClosingGiveTheirDistanceRatioAndMidpoint) {
    PinchTracker tracker;
    tracker.finger_down(1, 10, 0.4, 0.5);
    EXPECT_FALSE(tracker.finger_moved(1, 10, 0.45, 0.5)) << "one finger drags, it does not pinch";
    tracker.finger_down(1, 11, 0.65, 0.5);

    const auto spread = tracker.finger_moved(1, 11, 0.95, 0.5);
    ASSERT_TRUE(spread);
    EXPECT_NEAR(spread->factor, 2.5, 1e-9); // 0.2 apart, then 0.5
    EXPECT_NEAR(spread->centre_x, 0.7, 1e-9);
    EXPECT_NEAR(spread->centre_y, 0.5, 1e-9);
    const auto closed = tracker.finger_moved(1, 10, 0.7, 0.5);
    ASSERT_TRUE(closed);
    EXPECT_NEAR(closed->factor, 0.5, 1e-9);

    // A third finger makes it no pinch; lifting one makes it one again.
    tracker.finger_down(1, 12, 0.1, 0.1);
    EXPECT_FALSE(tracker.finger_moved(1, 11, 0.9, 0.5));
    tracker.finger_up(1, 12);
    EXPECT_TRUE(tracker.finger_moved(1, 11, 0.95, 0.5));

    // A finger of another device is no partner, and fingers that meet give no ratio.
    tracker.finger_up(1, 11);
    tracker.finger_down(2, 11, 0.9, 0.9);
    EXPECT_FALSE(tracker.finger_moved(2, 11, 0.8, 0.9));
    EXPECT_FALSE(tracker.finger_moved(1, 10, 0.6, 0.5));
    tracker.finger_down(1, 13, 0.6, 0.5);
    EXPECT_FALSE(tracker.finger_moved(1, 13, 0.7, 0.5));
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/autosave_clock.hpp"

#include <gtest/gtest.h>

TEST(AutosaveClock, AWriteFallsDueOnePeriodAfterTheFirstUnwrittenChange) {
    AutosaveClock clock(1000, 3);
    EXPECT_FALSE(clock.advance(5000, 3)); // nothing changed
    EXPECT_EQ(clock.ms_until_due(), AutosaveClock::nothing_due);

    EXPECT_FALSE(clock.advance(16, 4)); // a stroke ends
    EXPECT_EQ(clock.ms_until_due(), 1000u);
    EXPECT_FALSE(clock.advance(600, 5)); // more strokes do not put the write off
    EXPECT_FALSE(clock.advance(399, 6));
    EXPECT_EQ(clock.ms_until_due(), 1u);
    EXPECT_TRUE(clock.advance(1, 6));
    clock.written(6);
    EXPECT_FALSE(clock.waiting());
    EXPECT_FALSE(clock.advance(5000, 6));
}

TEST(AutosaveClock, AFailedWriteIsTriedAgainAPeriodLaterAndALongFrameIsNoOverflow) {
    AutosaveClock clock(1000);
    clock.advance(0, 1);
    EXPECT_TRUE(clock.advance(4000000000u, 1));
    clock.failed();
    EXPECT_FALSE(clock.advance(999, 1));
    EXPECT_TRUE(clock.advance(1, 1));
    // A change made while the write was due is written with it.
    clock.written(1);
    EXPECT_FALSE(clock.advance(10, 2));
    EXPECT_TRUE(clock.waiting());
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// Turns the fingers on a touch surface into pinches: while exactly two fingers of one device
// touch it, each move of one of them says how much farther apart they are than before and
// where their midpoint is. Positions are as the device gives them, from 0 to 1 across it.
class PinchTracker {
public:
    struct Pinch {
        // The fingers' distance now over their distance before the move: above 1 they spread.
        double factor = 1.0;
        double centre_x = 0.0;
        double centre_y = 0.0;
    };

    void finger_down(int64_t device, int64_t finger, double x, double y);
    // The pinch this move makes, if two fingers of that device touch.
    std::optional<Pinch> finger_moved(int64_t device, int64_t finger, double x, double y);
    void finger_up(int64_t device, int64_t finger);
    // Two fingers or more touch one device.
    bool pinching() const;

private:
    struct Finger {
        int64_t device = 0;
        int64_t id = 0;
        double x = 0.0;
        double y = 0.0;
    };
    // Fingers closer than this (a thousandth of the surface) give no factor.
    static constexpr double least_distance = 1e-3;

    std::vector<Finger> fingers;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/pinch_tracker.hpp"

#include <algorithm>
#include <cmath>

// Keeps a list of the fingers now touching, each known by device and id together, and turns their
// moves into zoom steps. Going down and lifting only edit the list; a move stores the new position
// and then measures against the other finger of the same device. Going down first drops an entry
// with the same device and id, so a finger is not counted twice if its lift was never reported.
void PinchTracker::finger_down(int64_t device, int64_t finger, double x, double y) {
    finger_up(device, finger);
    fingers.push_back({device, finger, x, y});
}

void PinchTracker::finger_up(int64_t device, int64_t finger) {
    std::erase_if(fingers, [&](const Finger& f) { return f.device == device && f.id == finger; });
}

std::optional<PinchTracker::Pinch> PinchTracker::finger_moved(int64_t device, int64_t finger,
                                                              double x, double y) {
    const auto on_device = [device](const Finger& f) { return f.device == device; };
    const auto moved = std::find_if(fingers.begin(), fingers.end(), [&](const Finger& f) {
        return f.device == device && f.id == finger;
    });
    if (moved == fingers.end()) {
        // A finger that touched before the tracker saw it go down.
        fingers.push_back({device, finger, x, y});
        return std::nullopt;
    }
    const Finger before = *moved;
    moved->x = x;
    moved->y = y;
    // The new position is stored before this check, so when a third finger lifts, the next step
    // starts from where the remaining two really are.
    if (std::count_if(fingers.begin(), fingers.end(), on_device) != 2) {
        return std::nullopt;
    }
    const Finger& other = *std::find_if(fingers.begin(), fingers.end(), [&](const Finger& f) {
        return f.device == device && f.id != finger;
    });
    const double distance_before = std::hypot(before.x - other.x, before.y - other.y);
    const double distance_now = std::hypot(x - other.x, y - other.y);
    // The lower bound also keeps the division below away from zero.
    if (distance_before < least_distance || distance_now < least_distance) {
        return std::nullopt;
    }
    // With one finger at (0.4, 0.5) and the other moving from (0.6, 0.5) to (0.7, 0.5), the
    // distance goes from 0.2 to 0.3: factor 1.5, centre (0.55, 0.5).
    return Pinch{distance_now / distance_before, (x + other.x) / 2, (y + other.y) / 2};
}

bool PinchTracker::pinching() const {
    return std::any_of(fingers.begin(), fingers.end(), [this](const Finger& finger) {
        return std::count_if(fingers.begin(), fingers.end(), [&](const Finger& other) {
                   return other.device == finger.device;
               }) >= 2;
    });
}

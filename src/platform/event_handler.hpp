// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/platform_events.hpp"

#include <cstdint>
#include <functional>

class InputHandler;

// The source of platform events and the program's millisecond clock.
class EventHandler {
public:
    virtual ~EventHandler() = default;
    virtual uint32_t ticks() = 0;
    // Sleeps until an event is pending, timeout_ms have passed or stop_waiting (asked every
    // so often, may be empty) says so; the event stays pending for the next pump.
    // UINT32_MAX waits without a time limit.
    virtual void wait_for_event(uint32_t timeout_ms, const std::function<bool()>& stop_waiting) = 0;
    // Drains every pending event: input goes into the input state, the rest is returned.
    virtual PlatformEvents pump(InputHandler& input) = 0;
};

#pragma once

#include "platform/platform_events.hpp"

#include <cstdint>

class InputHandler;

// The source of platform events and the program's millisecond clock.
class EventHandler {
public:
    virtual ~EventHandler() = default;
    virtual uint32_t ticks() = 0;
    // Drains every pending event: input goes into the input state, the rest is returned.
    virtual PlatformEvents pump(InputHandler& input) = 0;
};

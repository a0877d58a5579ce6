#pragma once

#include <cstdint>

class InputHandler;
class ViewManager;

// The source of platform events and the program's millisecond clock.
class EventHandler {
public:
    virtual ~EventHandler() = default;
    virtual uint32_t ticks() = 0;
    // Sleeps until an event is pending or timeout_ms have passed; the event stays pending
    // for the next pump. UINT32_MAX waits without a time limit.
    virtual void wait_for_event(uint32_t timeout_ms) = 0;
    // Drains every pending event into the input state, the quit request and the window size.
    virtual void pump(InputHandler& input, ViewManager& view_manager) = 0;
};

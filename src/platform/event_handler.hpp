#pragma once

#include <cstdint>

class InputHandler;
class ViewManager;

// The source of platform events and the program's millisecond clock.
class EventHandler {
public:
    virtual ~EventHandler() = default;
    virtual uint32_t ticks() = 0;
    // Drains every pending event into the input state, the quit request and the window size.
    virtual void pump(InputHandler& input, ViewManager& view_manager) = 0;
};

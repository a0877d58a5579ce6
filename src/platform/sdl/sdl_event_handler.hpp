#pragma once

#include "platform/event_handler.hpp"
#include "platform/input_handler.hpp"

class SDLEventHandler : public EventHandler {
public:
    uint32_t ticks() override;
    void wait_for_event(uint32_t timeout_ms, const std::function<bool()>& stop_waiting) override;
    PlatformEvents pump(InputHandler& input) override;

    // The program's key for an SDL scancode; KEY_UNKNOWN for scancodes without one.
    static Key key_for_scancode(int scancode);
    // The program's button for an SDL button number: SDL counts middle before right.
    static MouseButton button_for_sdl_button(int button);
};

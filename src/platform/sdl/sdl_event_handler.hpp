// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/event_handler.hpp"
#include "platform/input_handler.hpp"
#include "platform/pinch_tracker.hpp"

struct SDL_TouchFingerEvent;
struct SDL_WindowEvent;

class SDLEventHandler : public EventHandler {
public:
    uint32_t ticks() override;
    void wait_for_event(uint32_t timeout_ms, const std::function<bool()>& stop_waiting) override;
    PlatformEvents pump(InputHandler& input) override;

    // The program's key for an SDL scancode; KEY_UNKNOWN for scancodes without one.
    static Key key_for_scancode(int scancode);
    // The program's button for an SDL button number: SDL counts middle before right.
    static MouseButton button_for_sdl_button(int button);

private:
    // Whether a window event may have changed the display scale of its window.
    bool display_may_have_changed(const SDL_WindowEvent& event);
    void follow_finger(const SDL_TouchFingerEvent& event, InputHandler& input);

    // The display the window was on when last seen, to tell a move to another one; -1 before
    // the first look.
    int last_display_index = -1;
    PinchTracker pinches;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/event_handler.hpp"
#include "platform/gamepad.hpp"
#include "platform/input_handler.hpp"
#include "platform/pinch_tracker.hpp"

#include <map>

struct SDL_ControllerDeviceEvent;
struct SDL_TouchFingerEvent;
struct SDL_WindowEvent;
struct _SDL_GameController;

// Besides the keyboard, mouse and touch, the gamepads through SDL's game controller API:
// pads are opened as they are plugged in (those present at the start too) and closed as they
// go, and their controls reach the input state as pad keys (platform/gamepad.hpp). Without a
// pad, or where the controller system cannot start, the program plays as without one.
class SDLEventHandler : public EventHandler {
public:
    SDLEventHandler();
    ~SDLEventHandler() override;
    SDLEventHandler(const SDLEventHandler&) = delete;
    SDLEventHandler& operator=(const SDLEventHandler&) = delete;

    uint32_t ticks() override;
    void wait_for_event(uint32_t timeout_ms, const std::function<bool()>& stop_waiting) override;
    PlatformEvents pump(InputHandler& input) override;

    // The program's key for an SDL scancode; KEY_UNKNOWN for scancodes without one.
    static Key key_for_scancode(int scancode);
    // The program's button for an SDL button number: SDL counts middle before right.
    static MouseButton button_for_sdl_button(int button);
    // The pad key for an SDL game controller button; KEY_UNKNOWN for the others.
    static Key key_for_controller_button(int button);

private:
    // Whether a window event may have changed the display scale of its window.
    bool display_may_have_changed(const SDL_WindowEvent& event);
    void follow_finger(const SDL_TouchFingerEvent& event, InputHandler& input);
    void follow_controller_device(const SDL_ControllerDeviceEvent& event, InputHandler& input);
    static void deliver(const std::vector<PadKeyEvent>& pad_events, InputHandler& input);

    // The display the window was on when last seen, to tell a move to another one; -1 before
    // the first look.
    int last_display_index = -1;
    PinchTracker pinches;
    bool controllers_started = false;
    // The open pads by joystick instance id.
    std::map<int, _SDL_GameController*> controllers;
    PadTranslator pad;
};

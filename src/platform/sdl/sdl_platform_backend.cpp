// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/platform_backend.hpp"
#include "platform/sdl/sdl_event_handler.hpp"
#include "platform/sdl/sdl_input_handler.hpp"
#include "platform/sdl/sdl_video_system.hpp"

// Fills the platform interface with its SDL implementations, the video system first, so that SDL
// is running before the event and input handlers are constructed.
PlatformBackend create_platform_backend() {
    PlatformBackend backend;
    backend.video = std::make_unique<SDLVideoSystem>();
    backend.events = std::make_unique<SDLEventHandler>();
    backend.input = std::make_unique<SDLInputHandler>();
    return backend;
}

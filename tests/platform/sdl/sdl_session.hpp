// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/sdl/sdl_video_system.hpp"

#include <cstdlib>
#include <memory>

// The media libraries on SDL's offscreen driver, started once for a test suite.
inline std::unique_ptr<SDLVideoSystem> start_offscreen_video() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    return std::make_unique<SDLVideoSystem>();
}

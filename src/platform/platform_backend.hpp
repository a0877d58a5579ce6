// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/event_handler.hpp"
#include "platform/input_handler.hpp"
#include "platform/video_system.hpp"

#include <memory>

// The pieces a platform backend provides. The build links exactly one backend, which
// implements create_platform_backend; nothing above the platform layer names a backend.
struct PlatformBackend {
    // Declared in start-up order: the video system starts the media libraries the other
    // two use and is destroyed last.
    std::unique_ptr<VideoSystem> video;
    std::unique_ptr<EventHandler> events;
    std::unique_ptr<InputHandler> input;
};

PlatformBackend create_platform_backend();

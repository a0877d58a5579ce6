// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

struct WindowSize {
    int width = 0;
    int height = 0;

    friend constexpr bool operator==(const WindowSize&, const WindowSize&) = default;
};

// What one pass of the event pump saw besides input: the caller decides what it means.
struct PlatformEvents {
    bool quit_requested = false;
    // The last size the window was resized to, when it was resized.
    std::optional<WindowSize> resized;
    // The window went to another display, a display changed, or the drawing surface changed
    // size: the display scale may no longer be what it was.
    bool display_changed = false;
    // Files dropped onto the window, in the order they arrived.
    std::vector<std::string> dropped_files;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/geometry.hpp"
#include "platform/window.hpp"

#include <optional>
#include <string>
#include <vector>

class Settings;

// How the window was left at the end of the last run, so that the next run opens it the same
// way. The size and position are those of the normal window, not of the maximised or
// fullscreen one, so that leaving either brings back what the user had.
struct WindowState {
    static constexpr int default_width = 800;
    static constexpr int default_height = 600;
    static constexpr int minimum_width = 640;
    static constexpr int minimum_height = 480;

    // None lets the desktop centre the window.
    std::optional<Point> position;
    int width = default_width;
    int height = default_height;
    bool maximised = false;
    bool fullscreen = false;

    friend bool operator==(const WindowState&, const WindowState&) = default;
};

// "window" in the user's state folder (user_folder): $XDG_STATE_HOME/tavlo, else
// ~/.local/state/tavlo; empty when neither can be used.
std::string window_state_path();

// Missing or unreadable values give the defaults; a size below the minimum is raised to it.
WindowState read_window_state(const Settings& file);
void write_window_state(Settings& file, const WindowState& state);

// Takes what the window shows now: the flags always, the bounds only of a normal window.
void track_window(WindowState& state, const WindowGeometry& now);

// Whether enough of a window at bounds lies on one of the displays to be seen and dragged:
// a position on a display that has since been unplugged is not.
bool reachable_on_a_display(const Rect& bounds, const std::vector<Rect>& displays);

// The settings to create the window with: the remembered state, with a position that is off
// every display dropped for a centred window.
WindowSettings window_settings_for(const WindowState& state, const std::vector<Rect>& displays);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/geometry.hpp"

#include <string>

// Window modes of WindowSettings.
enum WindowMode : int {
    WINDOW_NORMAL = 0,
    WINDOW_MAXIMISED = 1,
    WINDOW_FULLSCREEN = 2,
    // Fullscreen at the desktop's own resolution, which a game on a desktop wants: no mode
    // switch, and other windows stay where they were.
    WINDOW_DESKTOP_FULLSCREEN = 3
};

struct WindowSettings {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool centred = false;
    int mode = WINDOW_NORMAL; // a WindowMode; other values are a normal window
    std::string title;
    std::string icon; // image path; empty for no icon
    // The smallest size the user can give the window; 0 for no limit.
    int minimum_width = 0;
    int minimum_height = 0;
};

// Where the window is and how it is shown, in the desktop's coordinates.
struct WindowGeometry {
    Rect bounds;
    bool maximised = false;
    bool fullscreen = false;
};

class Window {
public:
    virtual ~Window() = default;
    // The client size in the desktop's units, which are larger than pixels on a
    // high-density display.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // The size of the drawing surface in pixels.
    virtual int pixel_width() const { return width(); }
    virtual int pixel_height() const { return height(); }
    virtual WindowGeometry geometry() const { return {{0, 0, width(), height()}, false, false}; }
    virtual bool is_fullscreen() const { return false; }
    virtual void set_fullscreen(bool) {}
    // Dots per inch of the display the window is on; 0 when the platform cannot tell.
    virtual double display_dpi() const { return 0; }
    // False while the window is minimised or hidden: nothing drawn would be seen.
    virtual bool is_shown() const { return true; }
    // The refresh rate of the display the window is on, in hertz; 0 when unknown.
    virtual int refresh_rate() const { return 0; }
};

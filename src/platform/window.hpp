#pragma once

#include <string>

struct WindowSettings {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool centred = false;
    int mode = 0; // 0 resizable, 1 resizable and maximised, 2 resizable and fullscreen
    std::string title;
    std::string icon; // image path; empty for no icon
};

class Window {
public:
    virtual ~Window() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // False while the window is minimised or hidden: nothing drawn would be seen.
    virtual bool is_shown() const = 0;
    // The refresh rate of the display the window is on, in hertz; 0 when unknown.
    virtual int refresh_rate() const = 0;
};

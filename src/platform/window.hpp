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
};

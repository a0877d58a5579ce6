// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/window.hpp"

#include <cstdint>

struct SDL_Window;

class SDLWindow : public Window {
public:
    // Throws SDLError "SDL_CreateWindow" when the platform refuses the window.
    explicit SDLWindow(const WindowSettings& settings);
    ~SDLWindow() override;
    SDLWindow(const SDLWindow&) = delete;
    SDLWindow& operator=(const SDLWindow&) = delete;

    int width() const override;
    int height() const override;
    int pixel_width() const override;
    int pixel_height() const override;
    WindowGeometry geometry() const override;
    bool is_fullscreen() const override;
    void set_fullscreen(bool fullscreen) override;
    double display_dpi() const override;
    bool is_shown() const override;
    int refresh_rate() const override;
    SDL_Window* handle() const { return window; }

    // The SDL window flags for a WindowSettings mode; unknown modes are a plain resizable
    // window. Every window may use a high-density display at its full resolution.
    static uint32_t flags_for_mode(int mode);

private:
    // The renderer's output size, which is the drawing surface; the window's own size before
    // a renderer exists.
    void output_size(int* w, int* h) const;

    SDL_Window* window = nullptr;
};

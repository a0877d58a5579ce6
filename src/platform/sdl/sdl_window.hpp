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
    bool is_shown() const override;
    int refresh_rate() const override;
    SDL_Window* handle() const { return window; }

    // The SDL window flags for a WindowSettings mode; unknown modes are a plain resizable window.
    static uint32_t flags_for_mode(int mode);

private:
    SDL_Window* window = nullptr;
};

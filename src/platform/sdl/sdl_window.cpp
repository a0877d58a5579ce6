#include "platform/sdl/sdl_window.hpp"

#include "platform/sdl/sdl_error.hpp"

#include <SDL.h>
#include <SDL_image.h>

uint32_t SDLWindow::flags_for_mode(int mode) {
    switch (mode) {
    case 1:
        return SDL_WINDOW_RESIZABLE | SDL_WINDOW_MAXIMIZED;
    case 2:
        return SDL_WINDOW_RESIZABLE | SDL_WINDOW_FULLSCREEN;
    default:
        return SDL_WINDOW_RESIZABLE;
    }
}

SDLWindow::SDLWindow(const WindowSettings& settings) {
    int x = settings.x;
    int y = settings.y;
    if (settings.centred) {
        x = SDL_WINDOWPOS_CENTERED;
        y = SDL_WINDOWPOS_CENTERED;
    }
    window = SDL_CreateWindow(settings.title.c_str(), x, y, settings.width, settings.height,
                              flags_for_mode(settings.mode));
    if (!window) {
        throw SDLError("SDL_CreateWindow");
    }
    if (!settings.icon.empty()) {
        // A missing icon is not worth failing over: the window simply has none.
        if (SDL_Surface* icon = IMG_Load(settings.icon.c_str())) {
            SDL_SetWindowIcon(window, icon);
            SDL_FreeSurface(icon);
        }
    }
}

SDLWindow::~SDLWindow() {
    SDL_DestroyWindow(window);
}

int SDLWindow::width() const {
    int w = 0;
    SDL_GetWindowSize(window, &w, nullptr);
    return w;
}

int SDLWindow::height() const {
    int h = 0;
    SDL_GetWindowSize(window, nullptr, &h);
    return h;
}

bool SDLWindow::is_shown() const {
    return (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}

int SDLWindow::refresh_rate() const {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0) {
        return mode.refresh_rate;
    }
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetDesktopDisplayMode(display, &mode) == 0) {
        return mode.refresh_rate;
    }
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/sdl_window.hpp"

#include "platform/sdl/sdl_error.hpp"

#include <SDL.h>
#include <SDL_image.h>

// Creates, queries and destroys one SDL window. Sizes come in two units: the plain width, height
// and geometry are in SDL's window coordinates, while the pixel sizes go through output_size and
// can be larger on a high-density display. Visibility, fullscreen and maximised state are read
// from SDL at each call rather than stored, so changes made by the user or the window manager are
// seen.
uint32_t SDLWindow::flags_for_mode(int mode) {
    constexpr uint32_t always = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    switch (mode) {
    case WINDOW_MAXIMISED:
        return always | SDL_WINDOW_MAXIMIZED;
    case WINDOW_FULLSCREEN:
        return always | SDL_WINDOW_FULLSCREEN;
    case WINDOW_DESKTOP_FULLSCREEN:
        return always | SDL_WINDOW_FULLSCREEN_DESKTOP;
    default:
        return always;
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
    // Both minimums must be positive to take effect: 400 x 0 sets no limit in either direction.
    if (settings.minimum_width > 0 && settings.minimum_height > 0) {
        SDL_SetWindowMinimumSize(window, settings.minimum_width, settings.minimum_height);
    }
    if (!settings.icon.empty()) {
        // A missing icon is not worth failing over: the window simply has none.
        if (SDL_Surface* icon = IMG_Load(settings.icon.c_str())) {
            // SDL keeps its own copy of the icon, so the surface can be freed at once.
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

// Prefers the mode SDL holds for this window, then the desktop mode of the display it is on. The
// result is 0 when neither can be read, and also when SDL reports the desktop's rate as
// unspecified.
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

// A failed query falls back to the window's size too. While a render target is set, SDL reports
// the size of that target rather than of the window's surface.
void SDLWindow::output_size(int* w, int* h) const {
    SDL_Renderer* renderer = SDL_GetRenderer(window);
    if (!renderer || SDL_GetRendererOutputSize(renderer, w, h) != 0) {
        SDL_GetWindowSize(window, w, h);
    }
}

int SDLWindow::pixel_width() const {
    int w = 0;
    int h = 0;
    output_size(&w, &h);
    return w;
}

int SDLWindow::pixel_height() const {
    int w = 0;
    int h = 0;
    output_size(&w, &h);
    return h;
}

WindowGeometry SDLWindow::geometry() const {
    WindowGeometry result;
    SDL_GetWindowPosition(window, &result.bounds.x, &result.bounds.y);
    SDL_GetWindowSize(window, &result.bounds.width, &result.bounds.height);
    const uint32_t flags = SDL_GetWindowFlags(window);
    result.maximised = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this test is true
    // for both kinds of fullscreen.
    result.fullscreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;
    return result;
}

bool SDLWindow::is_fullscreen() const {
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SDLWindow::set_fullscreen(bool fullscreen) {
    // Turning fullscreen on uses the desktop kind, which keeps the display's mode, even for a
    // window created with WINDOW_FULLSCREEN.
    SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

double SDLWindow::display_dpi() const {
    const int display = SDL_GetWindowDisplayIndex(window);
    float diagonal = 0;
    // 0 stands for an unknown density, so callers must check for it before dividing or scaling by
    // the result.
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0) {
        return 0;
    }
    return diagonal;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/sdl_video_system.hpp"

#include "platform/sdl/sdl_error.hpp"
#include "platform/sdl/sdl_font.hpp"
#include "platform/sdl/sdl_headless.hpp"
#include "platform/sdl/sdl_picture_file.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "platform/sdl/sdl_texture.hpp"
#include "platform/sdl/sdl_window.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <stdexcept>

// Starts SDL, SDL2_image and SDL2_ttf in that order and shuts them down in reverse. The factory
// methods hand ownership of windows, renderers, fonts and textures to the caller, who must destroy
// them before this object, since their destructors still call SDL. A constructor that throws never
// gets its destructor run, so the later failure paths undo the earlier steps by hand.
SDLVideoSystem::SDLVideoSystem() {
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        throw SDLError("SDL_Init");
    }
    // A headless driver is accepted only where it was requested; otherwise start-up ends here
    // instead of running with no visible window.
    if (const char* driver = SDL_GetCurrentVideoDriver();
        driver && is_headless_driver(driver) && !headless_driver_requested()) {
        SDL_Quit();
        throw NoDisplayError();
    }
    constexpr int image_formats = IMG_INIT_PNG | IMG_INIT_TIF;
    // IMG_Init returns the formats that are ready, so the mask is compared as a whole: PNG without
    // TIFF counts as a failure.
    if ((IMG_Init(image_formats) & image_formats) != image_formats) {
        // Read the error text before SDL_Quit can change it.
        IMGError error("IMG_Init");
        SDL_Quit();
        throw error;
    }
    if (TTF_Init() == -1) {
        TTFError error("TTF_Init");
        IMG_Quit();
        SDL_Quit();
        throw error;
    }
}

SDLVideoSystem::~SDLVideoSystem() {
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

std::unique_ptr<Window> SDLVideoSystem::create_window(const WindowSettings& settings) {
    return std::make_unique<SDLWindow>(settings);
}

// The reference cast throws std::bad_cast for a window that is not an SDLWindow.
std::unique_ptr<Renderer> SDLVideoSystem::create_renderer(Window& window) {
    return std::make_unique<SDLRenderer>(dynamic_cast<SDLWindow&>(window));
}

std::unique_ptr<Font> SDLVideoSystem::load_font(const std::string& path, int point_size) {
    return std::make_unique<SDLFont>(path, point_size);
}

std::unique_ptr<Texture> SDLVideoSystem::load_image(Renderer& renderer, const std::string& path) {
    auto* sdl_renderer = dynamic_cast<SDLRenderer*>(&renderer);
    if (!sdl_renderer) {
        throw std::runtime_error(
            "SDLVideoSystem::load_image: given Renderer is not an SDLRenderer");
    }
    // A missing or unreadable image gives an empty texture that draws nothing.
    SDL_Texture* handle = nullptr;
    if (SDL_Surface* surface = IMG_Load(path.c_str())) {
        // The pixels are copied into the texture, so the surface is freed whether or not a texture
        // was made.
        handle = SDL_CreateTextureFromSurface(sdl_renderer->handle(), surface);
        SDL_FreeSurface(surface);
    }
    return std::make_unique<SDLTexture>(handle);
}

RgbaImage SDLVideoSystem::read_picture(const std::string& path) {
    return read_picture_file(path);
}

std::vector<std::string> SDLVideoSystem::picture_extensions() const {
    return readable_picture_extensions();
}

std::vector<Rect> SDLVideoSystem::display_bounds() const {
    std::vector<Rect> displays;
    // A negative count, SDL's error result, skips the loop and gives an empty list. A display
    // whose bounds cannot be read is left out, so positions in the list need not match SDL's
    // display indices.
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) == 0) {
            displays.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
        }
    }
    return displays;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/sdl_texture.hpp"

#include <SDL.h>

// Takes ownership of an SDL texture, reads its size once so that width and height need no SDL
// call, and destroys it at the end.
SDLTexture::SDLTexture(SDL_Texture* handle) : texture(handle) {
    if (texture &&
        SDL_QueryTexture(texture, nullptr, nullptr, &texture_width, &texture_height) != 0) {
        texture_width = 0;
        texture_height = 0;
    }
}

SDLTexture::~SDLTexture() {
    if (texture) {
        SDL_DestroyTexture(texture);
    }
}

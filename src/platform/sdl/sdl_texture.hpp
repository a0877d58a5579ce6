// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/texture.hpp"

struct SDL_Texture;

// Owns the texture handle, which may be null (a failed load); such a texture is 0 x 0 and
// draws nothing.
class SDLTexture : public Texture {
public:
    explicit SDLTexture(SDL_Texture* handle);
    ~SDLTexture() override;
    SDLTexture(const SDLTexture&) = delete;
    SDLTexture& operator=(const SDLTexture&) = delete;

    int width() const override { return texture_width; }
    int height() const override { return texture_height; }
    SDL_Texture* handle() const { return texture; }

private:
    SDL_Texture* texture;
    int texture_width = 0;
    int texture_height = 0;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/sdl_error.hpp"

#include <SDL.h>

namespace {

// Builds the messages of the media library exceptions. SDL's error text is read during
// construction, so throw before another SDL call can replace it.
std::string with_error_text(const std::string& tag) {
    return tag + ": " + SDL_GetError();
}

} // namespace

SDLError::SDLError(const std::string& tag) : std::runtime_error(with_error_text(tag)) {}
IMGError::IMGError(const std::string& tag) : std::runtime_error(with_error_text(tag)) {}
TTFError::TTFError(const std::string& tag) : std::runtime_error(with_error_text(tag)) {}

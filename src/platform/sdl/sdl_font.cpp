#include "platform/sdl/sdl_font.hpp"

#include <SDL_ttf.h>
#include <stdexcept>

namespace {

uint64_t next_generation() {
    static uint64_t last = 0;
    return ++last;
}

} // namespace

SDLFont::SDLFont(const std::string& path, int point_size) : path(path), size(point_size) {
    resize(point_size);
}

SDLFont::~SDLFont() {
    font_generation = next_generation();
    if (font) {
        TTF_CloseFont(font);
    }
}

void SDLFont::text_size(const std::string& text, int* width, int* height) {
    int measured_width = 0;
    int measured_height = 0;
    if (!font || TTF_SizeUTF8(font, text.c_str(), &measured_width, &measured_height) != 0) {
        return;
    }
    if (width) {
        *width = measured_width;
    }
    if (height) {
        *height = measured_height;
    }
}

void SDLFont::resize(int point_size) {
    if (font) {
        TTF_CloseFont(font);
        font = nullptr;
    }
    font_generation = next_generation();
    size = point_size;
    font = TTF_OpenFont(path.c_str(), size);
    if (!font) {
        throw std::runtime_error("SDLFont::resize: Could not open font " + path);
    }
}

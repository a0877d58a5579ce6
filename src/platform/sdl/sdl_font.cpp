// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/sdl_font.hpp"

#include <SDL_ttf.h>
#include <algorithm>
#include <map>
#include <mutex>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace {

uint64_t face_of(const std::string& path, int point_size, int hinting) {
    static std::mutex guard;
    static std::map<std::tuple<std::string, int, int>, uint64_t> faces;
    const std::lock_guard<std::mutex> lock(guard);
    // Ids count up from 1 and entries are never removed, so no id is given to a second
    // combination. With the same hinting, a file at size 12 may get 1 and at 14 get 2; going back
    // to 12 finds 1 again, because try_emplace leaves an existing entry alone.
    const uint64_t next_id = faces.size() + 1;
    return faces.try_emplace({path, point_size, hinting}, next_id).first->second;
}

} // namespace

SDLFont::SDLFont(const std::string& path, int point_size) : path(path), size(point_size) {
    resize(point_size);
}

SDLFont::~SDLFont() {
    if (font) {
        TTF_CloseFont(font);
    }
}

void SDLFont::text_size(const std::string& text, int* width, int* height) {
    int measured_width = 0;
    int measured_height = 0;
    // Without an open font, or when measuring fails, both outputs keep what the caller put in
    // them.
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
        // Cleared at once, since the open below can fail and throw, and the destructor would then
        // close the same handle again.
        font = nullptr;
    }
    size = point_size;
    const int hinting = size <= crisp_up_to ? TTF_HINTING_MONO : TTF_HINTING_NORMAL;
    face_id = face_of(path, size, hinting);
    font = TTF_OpenFont(path.c_str(), size);
    if (!font) {
        throw std::runtime_error("SDLFont::resize: Could not open font " + path);
    }
    // Hinting belongs to the handle, so each newly opened font needs it set again.
    TTF_SetFontHinting(font, hinting);
}

// From the line's top down to the baseline is the ascent; a digit reaches maxy above the
// baseline and miny below it (0, or -1 for a round digit's overshoot).
void SDLFont::digit_extent(int* top, int* height) {
    int digit_top = 0;
    int digit_height = 0;
    if (font) {
        int ascent = TTF_FontAscent(font);
        int highest = 0;
        int lowest = 0;
        for (const char digit : {'0', '8'}) {
            int minx = 0;
            int maxx = 0;
            int miny = 0;
            int maxy = 0;
            int advance = 0;
            if (TTF_GlyphMetrics32(font, static_cast<Uint32>(digit), &minx, &maxx, &miny, &maxy,
                                   &advance) == 0) {
                highest = std::max(highest, maxy);
                lowest = std::min(lowest, miny);
            }
        }
        // With an ascent of 15, a maxy of 11 and a miny of -1, the digits start 4 below the line's
        // top and are 12 high.
        digit_top = std::max(0, ascent - highest);
        digit_height = highest - lowest;
    }
    if (digit_height <= 0) {
        Font::digit_extent(top, height);
        return;
    }
    if (top) {
        *top = digit_top;
    }
    if (height) {
        *height = digit_height;
    }
}

void SDLFont::set_crisp_up_to(int point_size) {
    // Reopens only when the size changes sides of the limit: at size 12, a limit going from 0 to
    // 14 switches to mono hinting, while 14 to 16 changes nothing. The new limit is stored first
    // because resize reads it.
    const bool changes = (size <= crisp_up_to) != (size <= point_size);
    crisp_up_to = point_size;
    if (changes) {
        resize(size);
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/font.hpp"

#include <cstdint>
#include <string>

typedef struct _TTF_Font TTF_Font;

// A TrueType font file opened at one point size. After a failed resize the handle is null.
class SDLFont : public Font {
public:
    SDLFont(const std::string& path, int point_size);
    ~SDLFont() override;
    SDLFont(const SDLFont&) = delete;
    SDLFont& operator=(const SDLFont&) = delete;

    void text_size(const std::string& text, int* width, int* height) override;
    void resize(int point_size) override;
    void set_crisp_up_to(int point_size) override;
    void digit_extent(int* top, int* height) override;

    TTF_Font* handle() const { return font; }
    int point_size() const { return size; }
    // The same for every font opened from this file at this point size and hinting, which
    // all draw alike, and different for every other: rendered text is kept by it across
    // resizes.
    uint64_t face() const { return face_id; }

private:
    TTF_Font* font = nullptr;
    std::string path;
    int size = 0;
    int crisp_up_to = 0;
    uint64_t face_id = 0;
};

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

    TTF_Font* handle() const { return font; }
    int point_size() const { return size; }
    // Changes every time the font is reopened or closed; never repeats within a run.
    uint64_t generation() const { return font_generation; }

private:
    TTF_Font* font = nullptr;
    std::string path;
    int size = 0;
    uint64_t font_generation = 0;
};

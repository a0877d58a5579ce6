// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/sdl/rendered_text_key.hpp"
#include "platform/sdl/sdl_texture.hpp"

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

// Rendered lines of text, kept so that text drawn every frame (clue numbers, captions) is
// not rasterised and uploaded anew each time. Entries are keyed by the font's face (its file
// and point size), so that a font resized back finds its texts again; the least recently used
// entries go first when the cache holds as many as it may, or as many pixels.
class TextTextureCache {
public:
    explicit TextTextureCache(std::size_t capacity, std::size_t most_pixels = SIZE_MAX)
        : capacity(capacity), most_pixels(most_pixels) {}

    // The cached texture, or null when this text has not been rendered in this colour yet.
    SDLTexture* find(uint64_t face, const std::string& text, uint32_t rgb);
    SDLTexture* insert(uint64_t face, const std::string& text, uint32_t rgb,
                       std::unique_ptr<SDLTexture> texture);
    void clear();
    std::size_t size() const { return entries.size(); }
    std::size_t pixels() const { return pixel_count; }

private:
    using Key = RenderedTextKey;
    using KeyHash = RenderedTextKeyHash;
    struct Entry {
        Key key;
        std::unique_ptr<SDLTexture> texture;
    };

    std::size_t capacity;
    std::size_t most_pixels;
    std::size_t pixel_count = 0;
    std::list<Entry> entries; // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index;
};

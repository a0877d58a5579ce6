// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/text_texture_cache.hpp"

#include <functional>

namespace {

// Keeps rendered text textures in a list ordered by use, with an index from key to list position.
// A lookup moves its entry to the front, and an insertion drops entries from the back until the
// new one fits or none is left. The pixel total follows each texture added or dropped.
std::size_t pixels_of(const SDLTexture& texture) {
    return static_cast<std::size_t>(texture.width()) * static_cast<std::size_t>(texture.height());
}

} // namespace

SDLTexture* TextTextureCache::find(uint64_t face, const std::string& text, uint32_t rgb) {
    const auto found = index.find(Key{face, rgb, text});
    if (found == index.end()) {
        return nullptr;
    }
    // Splicing relinks the node without moving the entry, so the iterators held in the index stay
    // valid.
    entries.splice(entries.begin(), entries, found->second);
    return found->second->texture.get();
}

SDLTexture* TextTextureCache::insert(uint64_t face, const std::string& text, uint32_t rgb,
                                     std::unique_ptr<SDLTexture> texture) {
    if (capacity == 0) {
        return nullptr;
    }
    const std::size_t new_pixels = pixels_of(*texture);
    // The new entry stays even where it alone is over the bound: it is about to be drawn.
    while (!entries.empty() &&
           (entries.size() >= capacity || pixel_count + new_pixels > most_pixels)) {
        pixel_count -= pixels_of(*entries.back().texture);
        // The index goes first: its key is read from the list entry that pop_back destroys.
        index.erase(entries.back().key);
        entries.pop_back();
    }
    pixel_count += new_pixels;
    Key key{face, rgb, text};
    entries.push_front(Entry{key, std::move(texture)});
    index.emplace(std::move(key), entries.begin());
    return entries.front().texture.get();
}

void TextTextureCache::clear() {
    index.clear();
    entries.clear();
    pixel_count = 0;
}

#include "platform/sdl/text_texture_cache.hpp"

#include <functional>

std::size_t TextTextureCache::KeyHash::operator()(const Key& key) const {
    std::size_t hash = std::hash<std::string>{}(key.text);
    hash ^= std::hash<uint64_t>{}(key.face) + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    hash ^= std::hash<uint32_t>{}(key.rgb) + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    return hash;
}

SDLTexture* TextTextureCache::find(uint64_t face, const std::string& text, uint32_t rgb) {
    const auto found = index.find(Key{face, rgb, text});
    if (found == index.end()) {
        return nullptr;
    }
    entries.splice(entries.begin(), entries, found->second);
    return found->second->texture.get();
}

SDLTexture* TextTextureCache::insert(uint64_t face, const std::string& text, uint32_t rgb,
                                     std::unique_ptr<SDLTexture> texture) {
    if (capacity == 0) {
        return nullptr;
    }
    while (entries.size() >= capacity) {
        index.erase(entries.back().key);
        entries.pop_back();
    }
    Key key{face, rgb, text};
    entries.push_front(Entry{key, std::move(texture)});
    index.emplace(std::move(key), entries.begin());
    return entries.front().texture.get();
}

void TextTextureCache::clear() {
    index.clear();
    entries.clear();
}

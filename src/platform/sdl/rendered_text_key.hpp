// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// What tells one rendered line of text from another: the font face (file and point size), the
// colour as 0xRRGGBB, and the text.
struct RenderedTextKey {
    uint64_t face;
    uint32_t rgb;
    std::string text;
    friend bool operator==(const RenderedTextKey&, const RenderedTextKey&) = default;
};

struct RenderedTextKeyHash {
    std::size_t operator()(const RenderedTextKey& key) const {
        std::size_t hash = std::hash<std::string>{}(key.text);
        hash ^= std::hash<uint64_t>{}(key.face) + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
        hash ^= std::hash<uint32_t>{}(key.rgb) + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
        return hash;
    }
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/geometry.hpp"
#include "platform/sdl/rendered_text_key.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// Where short rendered lines of text (clue numbers, labels) sit on a few shared pages, so
// that drawing many of them copies from one texture, which the renderer sends on as one
// batch, instead of switching textures for every number. Only the layout lives here; the
// owner keeps one texture per page and copies the pixels of every placed text into it.
// Texts are copied out one to one, so the pixels between them are never seen and a page
// that is reused needs no clearing.
//
// Every page holds the texts of one face (a font file at one point size), packed on shelves.
// A face gets at most `pages_per_face` pages and all faces together `most_pages`; past
// either bound the least recently used page (of that face, or of any) is wiped for reuse.
class TextAtlas {
public:
    struct Placement {
        std::size_t page = 0;
        Rect area;
    };

    TextAtlas(int page_side, std::size_t pages_per_face, std::size_t most_pages);

    // Texts larger than this go elsewhere: they are few on screen, and would crowd a page.
    bool fits(int width, int height) const;
    std::optional<Placement> find(uint64_t face, uint32_t rgb, const std::string& text);
    // Room for a text of that size (none where it does not fit); its pixels are the caller's
    // to copy there.
    std::optional<Placement> place(uint64_t face, uint32_t rgb, const std::string& text, int width,
                                   int height);
    void clear();

    int page_side() const { return page_side_; }
    std::size_t page_count() const { return pages_.size(); }
    std::size_t size() const { return index_.size(); }

private:
    using Key = RenderedTextKey;
    using KeyHash = RenderedTextKeyHash;
    struct Shelf {
        int top = 0;
        int height = 0;
        int used_width = 0;
    };
    struct Page {
        uint64_t face = 0;
        std::vector<Shelf> shelves;
        std::vector<Key> keys;
        uint64_t last_used = 0;
    };
    struct Entry {
        std::size_t page;
        Rect area;
    };

    // Free room for an area of that size (gap included) on the page, if there is any.
    std::optional<Rect> reserve(Page& page, int width, int height) const;
    std::size_t pages_of(uint64_t face) const;
    std::size_t page_to_reuse(uint64_t face) const;
    void wipe(std::size_t page, uint64_t face);

    int page_side_;
    std::size_t pages_per_face_;
    std::size_t most_pages_;
    std::vector<Page> pages_;
    std::unordered_map<Key, Entry, KeyHash> index_;
    uint64_t uses_ = 0;
};

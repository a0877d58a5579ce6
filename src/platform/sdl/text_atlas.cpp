// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/text_atlas.hpp"

#include <algorithm>
#include <functional>

namespace {

// Room left right of and below every text, so that even a smoothed copy would not pick up a
// neighbour.
constexpr int gap = 1;
// A shelf takes texts up to a quarter shorter than itself: lines of one face are mostly of
// one height, and the rest would waste the room above them.
constexpr int shelf_slack_quarters = 1;

} // namespace

// Each limit is raised to at least 1, so place can add a first page for a face or find one to
// reuse.
TextAtlas::TextAtlas(int page_side, std::size_t pages_per_face, std::size_t most_pages)
    : page_side_(std::max(1, page_side)), pages_per_face_(std::max<std::size_t>(1, pages_per_face)),
      most_pages_(std::max<std::size_t>(1, most_pages)) {}

// Limits a text with its gap to half a page across and an eighth down: on a 512 page, at most 255
// x 63. Whatever passes is certain to fit on an empty page, which place relies on.
bool TextAtlas::fits(int width, int height) const {
    return width > 0 && height > 0 && width + gap <= page_side_ / 2 &&
           height + gap <= page_side_ / 8;
}

std::optional<TextAtlas::Placement> TextAtlas::find(uint64_t face, uint32_t rgb,
                                                    const std::string& text) {
    const auto found = index_.find(Key{face, rgb, text});
    if (found == index_.end()) {
        return std::nullopt;
    }
    // A lookup counts as a use, which keeps pages that are still drawn from being chosen by
    // page_to_reuse.
    pages_[found->second.page].last_used = ++uses_;
    return Placement{found->second.page, found->second.area};
}

// Packs texts left to right on shelves, choosing the lowest shelf that suits so that taller ones
// stay free for taller texts. A text 19 high needs 20 with its gap and takes shelves from 20 to 25
// high, as 25 * 4 = 20 * 5; one of 26 is refused. The area returned leaves the gap out.
std::optional<Rect> TextAtlas::reserve(Page& page, int width, int height) const {
    const int needed_width = width + gap;
    const int needed_height = height + gap;
    Shelf* best = nullptr;
    for (Shelf& shelf : page.shelves) {
        const bool tall_enough = shelf.height >= needed_height &&
                                 shelf.height * 4 <= needed_height * (4 + shelf_slack_quarters);
        if (tall_enough && shelf.used_width + needed_width <= page_side_ &&
            (!best || shelf.height < best->height)) {
            best = &shelf;
        }
    }
    if (!best) {
        // Shelves are stacked downwards in the order they were added, so the end of the last one
        // is the first free row.
        const int bottom =
            page.shelves.empty() ? 0 : page.shelves.back().top + page.shelves.back().height;
        if (bottom + needed_height > page_side_) {
            return std::nullopt;
        }
        page.shelves.push_back({bottom, needed_height, 0});
        best = &page.shelves.back();
    }
    const Rect area{best->used_width, best->top, width, height};
    best->used_width += needed_width;
    return area;
}

std::size_t TextAtlas::pages_of(uint64_t face) const {
    return static_cast<std::size_t>(std::count_if(
        pages_.begin(), pages_.end(), [face](const Page& page) { return page.face == face; }));
}

// The least recently used page of the face where it has all it may have, else of any face.
std::size_t TextAtlas::page_to_reuse(uint64_t face) const {
    const bool face_is_full = pages_of(face) >= pages_per_face_;
    // pages_.size() means that no candidate has been found yet. A full face owns at least one
    // page, so skipping the others still leaves a choice.
    std::size_t oldest = pages_.size();
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        if (face_is_full && pages_[i].face != face) {
            continue;
        }
        if (oldest == pages_.size() || pages_[i].last_used < pages_[oldest].last_used) {
            oldest = i;
        }
    }
    return oldest;
}

// The page's texts must leave the index before its shelves are reset, or find would return areas
// that new texts overwrite. The page keeps its number, so entries for other pages stay valid.
void TextAtlas::wipe(std::size_t page, uint64_t face) {
    for (const Key& key : pages_[page].keys) {
        index_.erase(key);
    }
    pages_[page] = Page{face, {}, {}, 0};
}

// Tries the face's existing pages in order, then a new page while both limits allow it, then wipes
// an old one. A new page's number is the old page count, which is how the renderer knows to create
// its texture.
std::optional<TextAtlas::Placement>
TextAtlas::place(uint64_t face, uint32_t rgb, const std::string& text, int width, int height) {
    if (!fits(width, height)) {
        return std::nullopt;
    }
    Placement placement;
    std::optional<Rect> area;
    for (std::size_t i = 0; i < pages_.size() && !area; ++i) {
        if (pages_[i].face == face) {
            area = reserve(pages_[i], width, height);
            placement.page = i;
        }
    }
    if (!area) {
        if (pages_.size() < most_pages_ && pages_of(face) < pages_per_face_) {
            pages_.push_back(Page{face, {}, {}, 0});
            placement.page = pages_.size() - 1;
        } else {
            placement.page = page_to_reuse(face);
            wipe(placement.page, face);
        }
        area = reserve(pages_[placement.page], width, height);
    }
    // The area is set by now: a new or wiped page has room for anything fits accepts.
    placement.area = *area;
    Page& page = pages_[placement.page];
    page.last_used = ++uses_;
    Key key{face, rgb, text};
    // The page gets its copy of the key before the move below empties it; wipe needs that copy to
    // clean the index.
    page.keys.push_back(key);
    index_.insert_or_assign(std::move(key), Entry{placement.page, placement.area});
    return placement;
}

// Page numbers start from 0 again, so the renderer drops its page textures together with this
// call.
void TextAtlas::clear() {
    pages_.clear();
    index_.clear();
}

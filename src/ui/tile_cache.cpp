// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tile_cache.hpp"

#include "platform/renderer.hpp"
#include "platform/texture.hpp"

#include <algorithm>

namespace {

// Past this many changed areas in one tile, the tile repaints the area that holds them all.
constexpr std::size_t most_dirty_areas = 48;
// Tiles kept beyond those on screen, so that scrolling back and forth repaints little.
constexpr std::size_t spare_tiles = 8;
// Textures kept for tiles to come; a window of 2560 x 1600 shows up to 24 tiles at once.
constexpr std::size_t most_spare_textures = 32;

bool is_empty(const Rect& rect) {
    return rect.width <= 0 || rect.height <= 0;
}

// The smallest rectangle holding both, gaps included: {0, 0, 10, 10} and {20, 5, 10, 10} give {0,
// 0, 30, 15}.
Rect bounding(const Rect& a, const Rect& b) {
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width);
    const int bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

} // namespace

// The old tiles go first, since their columns and rows mean other canvas areas once the tile side
// changes. A step below 1 is raised to 1 because choose_tile_side divides by it.
void TileCache::reset(int canvas_width, int canvas_height, int step) {
    drop_tiles();
    step_ = std::max(1, step);
    choose_tile_side();
    canvas_width_ = std::max(0, canvas_width);
    canvas_height_ = std::max(0, canvas_height);
}

void TileCache::clear() {
    drop_tiles();
}

// Textures fit any later tile because all have the side texture_side_, whatever the step. Those
// past the limit are destroyed with their tiles.
void TileCache::drop_tiles() {
    for (Tile& tile : tiles_) {
        if (spare_textures_.size() < most_spare_textures) {
            spare_textures_.push_back(std::move(tile.texture));
        }
    }
    tiles_.clear();
}

// Rounds down to a multiple of the step: a texture side of 512 and a step of 24 give 21 * 24 =
// 504. A larger step would give 0, so the full side is used and steps may be cut.
void TileCache::choose_tile_side() {
    tile_side_ = step_ <= texture_side_ ? texture_side_ / step_ * step_ : texture_side_;
}

// In canvas coordinates, cut off at the canvas edge: with a side of 512 and a canvas 1000 wide,
// column 1 is 488 wide.
Rect TileCache::tile_area(const Tile& tile) const {
    return intersect({tile.column * tile_side_, tile.row * tile_side_, tile_side_, tile_side_},
                     {0, 0, canvas_width_, canvas_height_});
}

// Only records what to repaint. Tiles not made yet need no record, as make marks the whole of a
// new tile dirty.
void TileCache::invalidate(Rect area) {
    for (Tile& tile : tiles_) {
        const Rect part = intersect(area, tile_area(tile));
        if (is_empty(part)) {
            continue;
        }
        if (tile.dirty.size() < most_dirty_areas) {
            tile.dirty.push_back(part);
        } else {
            // The merged area may cover unchanged pixels, which costs painting but stays correct.
            // The list restarts with one entry.
            Rect all = part;
            for (const Rect& dirty : tile.dirty) {
                all = bounding(all, dirty);
            }
            tile.dirty.assign(1, all);
        }
    }
}

// Tiles of another renderer, or whose pixels the renderer lost, are no use any more.
void TileCache::adopt(Renderer& renderer) {
    if (renderer_ == &renderer && target_generation_ == renderer.target_generation()) {
        return;
    }
    // Cleared directly and not through drop_tiles, which would keep the unusable textures as
    // spares.
    tiles_.clear();
    spare_textures_.clear();
    renderer_ = &renderer;
    target_generation_ = renderer.target_generation();
    const int limit = renderer.max_texture_size();
    // The texture side may change here, so the tile side is worked out again. Callers therefore
    // adopt the renderer before they divide by tile_side_.
    texture_side_ = limit > 0 ? std::min(preferred_side_, limit) : preferred_side_;
    choose_tile_side();
}

TileCache::Tile* TileCache::find(int column, int row) {
    for (Tile& tile : tiles_) {
        if (tile.column == column && tile.row == row) {
            return &tile;
        }
    }
    return nullptr;
}

// The returned pointer holds only until tiles_ next changes, as another push_back may move the
// tiles. On failure nothing is added.
TileCache::Tile* TileCache::make(Renderer& renderer, int column, int row) {
    Tile tile;
    tile.column = column;
    tile.row = row;
    if (!spare_textures_.empty()) {
        tile.texture = std::move(spare_textures_.back());
        spare_textures_.pop_back();
    } else {
        tile.texture = renderer.create_target(texture_side_, texture_side_);
    }
    if (!tile.texture) {
        return nullptr;
    }
    // A reused texture still shows its former tile, so the whole area has to be painted before it
    // is copied.
    tile.dirty.push_back(tile_area(tile));
    tiles_.push_back(std::move(tile));
    return &tiles_.back();
}

// Leaves the tile as the render target.
void TileCache::repaint(Renderer& renderer, Tile& tile, const Painter& paint) {
    const Rect area = tile_area(tile);
    const Point origin{area.x, area.y};
    renderer.set_target(tile.texture.get());
    for (const Rect& dirty : tile.dirty) {
        // Dirty areas are in canvas coordinates, the clip in the tile's own: x = 600 in a tile
        // starting at 512 becomes 88.
        renderer.set_clip_rect({dirty.x - origin.x, dirty.y - origin.y, dirty.width, dirty.height});
        paint(renderer, origin, dirty);
    }
    renderer.clear_clip_rect();
    tile.dirty.clear();
}

// Sorting moves the tiles, so pointers and indexes into tiles_ from before this call are no longer
// valid.
void TileCache::evict_beyond(std::size_t keep) {
    if (tiles_.size() <= keep) {
        return;
    }
    std::sort(tiles_.begin(), tiles_.end(),
              [](const Tile& a, const Tile& b) { return a.last_shown > b.last_shown; });
    for (std::size_t i = keep; i < tiles_.size(); ++i) {
        if (spare_textures_.size() < most_spare_textures) {
            spare_textures_.push_back(std::move(tiles_[i].texture));
        }
    }
    tiles_.erase(tiles_.begin() + static_cast<std::ptrdiff_t>(keep), tiles_.end());
}

bool TileCache::prepare_one(Renderer& renderer, Rect visible, const Painter& paint) {
    adopt(renderer);
    const Rect shown = intersect(visible, {0, 0, canvas_width_, canvas_height_});
    if (is_empty(shown)) {
        return false;
    }
    // The - 1 picks the last pixel shown: an area 512 wide from 0 ends in column 511 / 512 = 0,
    // not in column 1.
    for (int row = shown.y / tile_side_; row <= (shown.y + shown.height - 1) / tile_side_; ++row) {
        for (int column = shown.x / tile_side_; column <= (shown.x + shown.width - 1) / tile_side_;
             ++column) {
            Tile* tile = find(column, row);
            if (tile && tile->dirty.empty()) {
                continue;
            }
            if (!tile) {
                tile = make(renderer, column, row);
                if (!tile) {
                    return false;
                }
            }
            // Ranks the tile with those of the latest draw, so that it is not among the first
            // evicted before it is shown.
            tile->last_shown = frame_;
            repaint(renderer, *tile, paint);
            renderer.set_target(nullptr);
            return true;
        }
    }
    return false;
}

bool TileCache::draw(Renderer& renderer, Rect visible, Point destination, const Painter& paint) {
    return draw_tiles(renderer, visible, destination, paint, nullptr, nullptr);
}

bool TileCache::draw(Renderer& renderer, Rect visible, Point destination, const Painter& paint,
                     const StandIn& stand_in, FrameBudget& budget) {
    return draw_tiles(renderer, visible, destination, paint, &stand_in, &budget);
}

bool TileCache::draw_tiles(Renderer& renderer, Rect visible, Point destination,
                           const Painter& paint, const StandIn* stand_in, FrameBudget* budget) {
    adopt(renderer);
    complete_ = true;
    const Rect shown = intersect(visible, {0, 0, canvas_width_, canvas_height_});
    if (is_empty(shown)) {
        return true;
    }
    ++frame_;
    const int first_column = shown.x / tile_side_;
    const int last_column = (shown.x + shown.width - 1) / tile_side_;
    const int first_row = shown.y / tile_side_;
    const int last_row = (shown.y + shown.height - 1) / tile_side_;
    const std::size_t needed =
        static_cast<std::size_t>(last_column - first_column + 1) * (last_row - first_row + 1);
    // All painting first, then all copies: each switch between a tile and the window can
    // make the renderer finish what it was given so far.
    std::vector<std::size_t> shown_tiles;
    shown_tiles.reserve(needed);
    std::vector<Rect> painted_directly;
    int new_tiles = 0;
    bool painted = false;
    for (int row = first_row; row <= last_row; ++row) {
        for (int column = first_column; column <= last_column; ++column) {
            Tile* tile = find(column, row);
            if (!tile) {
                // Making a tile costs more than drawing its part once: the window shows
                // many new tiles drawn directly while they are made a few per frame.
                // Until a tile was made the renderer may have no render targets at all, and
                // the caller must hear of it to draw the picture itself; a tile made in this
                // frame, by this cache or another, tells that it has.
                const bool out_of_time =
                    budget && budget->tiles_made > 0 && Clock::now() >= budget->deadline;
                // Only new tiles are held back; existing ones with dirty areas are repainted below
                // whatever the budget.
                if (new_tiles == most_new_tiles_per_frame || out_of_time) {
                    Tile placeholder;
                    placeholder.column = column;
                    placeholder.row = row;
                    painted_directly.push_back(intersect(shown, tile_area(placeholder)));
                    continue;
                }
                tile = make(renderer, column, row);
                if (!tile) {
                    if (painted) {
                        renderer.set_target(nullptr);
                    }
                    // Nothing has reached the window yet, so the caller can draw the whole picture
                    // itself.
                    tiles_.clear();
                    return false;
                }
                ++new_tiles;
                if (budget) {
                    ++budget->tiles_made;
                }
            }
            tile->last_shown = frame_;
            if (!tile->dirty.empty()) {
                repaint(renderer, *tile, paint);
                painted = true;
            }
            // An index and not the pointer, because a later make may move the tiles.
            shown_tiles.push_back(static_cast<std::size_t>(tile - tiles_.data()));
        }
    }
    if (painted) {
        renderer.set_target(nullptr);
    }
    // Measured from visible, not shown, so a view starting left of the canvas keeps its margin:
    // visible.x = -50 and destination.x = 20 put canvas x = 0 at 70.
    const Point offset{destination.x - visible.x, destination.y - visible.y};
    for (std::size_t index : shown_tiles) {
        const Tile& tile = tiles_[index];
        const Rect area = tile_area(tile);
        const Rect part = intersect(shown, area);
        renderer.copy(*tile.texture, {part.x - area.x, part.y - area.y, part.width, part.height},
                      {part.x + offset.x, part.y + offset.y, part.width, part.height});
    }
    for (const Rect& part : painted_directly) {
        const Rect window_part{part.x + offset.x, part.y + offset.y, part.width, part.height};
        renderer.set_clip_rect(window_part);
        if (budget) {
            (*stand_in)(renderer, window_part);
            complete_ = false;
        } else {
            // Painters draw at p - origin, so the negated offset puts canvas points where the
            // copies would.
            paint(renderer, {-offset.x, -offset.y}, part);
        }
    }
    // Has to come after the copies, which use indexes. The tiles just shown have the newest frame
    // number and number at most needed, so they stay.
    evict_beyond(needed + spare_tiles);
    return true;
}

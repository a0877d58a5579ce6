// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/geometry.hpp"
#include "platform/texture.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Renderer;

// A picture on a canvas that may be far larger than the window, kept in square render
// targets (tiles) that are painted once and repainted only where the picture changed, so
// that showing it costs a few copies per frame. Only the tiles that are shown are made; the
// least recently shown go once more are kept than the window needs. The textures of tiles
// that are dropped are used again, so that a new zoom level does not make new textures.
class TileCache {
public:
    // The side of a tile where the renderer sets no lower limit.
    static constexpr int preferred_tile_side = 512;

    // Smaller tiles cost less to paint each, where painting is dear; larger ones need fewer
    // copies to show.
    explicit TileCache(int tile_side = preferred_tile_side)
        : preferred_side_(tile_side), texture_side_(tile_side), tile_side_(tile_side) {}

    // Paints the canvas area `area` into the current target, on which the canvas point
    // `origin` is (0, 0): canvas point p is drawn at p - origin. The clip is set to the area.
    using Painter = std::function<void(Renderer& renderer, Point origin, Rect area)>;
    // Draws a quick likeness of the picture over the window area `area`, with the clip set
    // to it, where a tile is still to be made.
    using StandIn = std::function<void(Renderer& renderer, Rect area)>;

    // Forgets every tile, for a canvas of the given size. Tile edges fall on multiples of
    // `step` where the tiles are large enough, so that a caller can keep what must not be cut
    // (a scaled picture is sampled differently where a clip cuts it) inside one tile.
    void reset(int canvas_width, int canvas_height, int step = 1);
    // Forgets the tiles, keeping the canvas size.
    void clear();
    // The picture changed inside this canvas area.
    void invalidate(Rect area);
    // Copies the canvas area `visible` to the window, its top-left corner at `destination`,
    // after painting what it needs. Parts of tiles still to be made are painted straight to
    // the window, with the clip set to them: the caller sets its clip again afterwards.
    // Returns false, having drawn nothing, where the renderer has no render targets (or has
    // run out of them): the caller draws the picture itself.
    bool draw(Renderer& renderer, Rect visible, Point destination, const Painter& paint);
    using Clock = std::chrono::steady_clock;
    // The time for new tiles in one frame, shared by the caches drawn in it: past the
    // deadline a cache makes a tile only where none was made in the frame yet, so that every
    // frame brings the picture closer.
    struct FrameBudget {
        Clock::time_point deadline;
        int tiles_made = 0;
    };
    // As above, but the parts of tiles still to be made show the stand-in instead, which
    // costs far less than painting them, and new tiles are made only within the budget: the
    // picture is exact only once complete() holds.
    bool draw(Renderer& renderer, Rect visible, Point destination, const Painter& paint,
              const StandIn& stand_in, FrameBudget& budget);
    // Makes, or repaints where it changed, one of the tiles that showing the canvas area
    // `visible` needs, without showing anything: work done ahead of the frame that shows the
    // picture. False, having done nothing, once all of them are ready or where the renderer
    // has no render targets.
    bool prepare_one(Renderer& renderer, Rect visible, const Painter& paint);
    // The last draw showed every part exactly.
    bool complete() const { return complete_; }

    int canvas_width() const { return canvas_width_; }
    int canvas_height() const { return canvas_height_; }
    std::size_t tile_count() const { return tiles_.size(); }

    // Tiles made in one frame; the others shown are drawn straight to the window until then.
    static constexpr int most_new_tiles_per_frame = 2;

private:
    bool draw_tiles(Renderer& renderer, Rect visible, Point destination, const Painter& paint,
                    const StandIn* stand_in, FrameBudget* budget);

    struct Tile {
        int column = 0;
        int row = 0;
        std::unique_ptr<Texture> texture;
        std::vector<Rect> dirty;
        uint64_t last_shown = 0;
    };

    Rect tile_area(const Tile& tile) const;
    void adopt(Renderer& renderer);
    Tile* find(int column, int row);
    Tile* make(Renderer& renderer, int column, int row);
    void repaint(Renderer& renderer, Tile& tile, const Painter& paint);
    void evict_beyond(std::size_t keep);
    // Keeps the textures of dropped tiles for the next tiles of the same renderer.
    void drop_tiles();

    int canvas_width_ = 0;
    int canvas_height_ = 0;
    void choose_tile_side();

    int step_ = 1;
    int preferred_side_;
    // Every texture is this large; a tile uses a square of tile_side_ of it.
    int texture_side_;
    int tile_side_;
    std::vector<Tile> tiles_;
    // Textures of dropped tiles, every one a whole tile large, kept for reuse.
    std::vector<std::unique_ptr<Texture>> spare_textures_;
    uint64_t frame_ = 0;
    bool complete_ = true;
    // The renderer the tiles belong to, and its count of lost targets when they were made.
    const Renderer* renderer_ = nullptr;
    uint64_t target_generation_ = 0;
};

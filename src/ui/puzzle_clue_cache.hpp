// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/line_orientation.hpp"
#include "platform/geometry.hpp"
#include "ui/puzzle_grid_layout.hpp"
#include "ui/tile_cache.hpp"

#include <cstdint>
#include <functional>
#include <vector>

class PuzzleController;
class PuzzleRenderer;
class Renderer;
struct Puzzle;

// Where the clue bars end towards the grid in the visible area, and the gap between numbers.
struct ClueBars {
    int bottom = 0;
    int right = 0;
    int gap = 0;
};

// The column and row clue bars kept in tiles, which are repainted line by line only where a
// line's clues look different from when they were painted. The bars themselves are painted
// by the panel's painters; the cache decides what to repaint and copies the rest.
class PuzzleClueCache {
public:
    // What the bars' canvases are laid out for; a change starts both caches over.
    struct Extents {
        int tallest_column = 0;
        int widest_row = 0;
        // How far clue numbers reach past their column (x) and row (y).
        Point spill;
        int edge_padding = 0;
        int font_point_size = 0;
        bool multicolour = false;
        // ColorSymbols::fingerprint of the symbols on the swatches.
        uint64_t symbols = 0;
    };
    // Draws the row clues of that part of the window as they stand, without the cache.
    using DirectRowDrawing = std::function<void(Rect area)>;

    PuzzleClueCache(const Puzzle* puzzle, const PuzzleController* controller,
                    const PuzzleGridLayout* layout, PuzzleRenderer* painter);

    // The layout of the bars and whether conflicts are shown, taken before drawing or
    // preparing.
    void set_extents(const Extents& extents, bool show_conflicts);
    // Draw the bars in the clip from the tiles, making the missing ones within the budget and
    // drawing the stand-in where they go; false where the cache cannot be used (during a zoom,
    // or without render targets): the caller draws the clues itself.
    bool draw_columns(Renderer& renderer, Rect clip, const ClueBars& bars,
                      const TileCache::Painter& paint, const TileCache::StandIn& stand_in,
                      TileCache::FrameBudget& budget);
    bool draw_rows(Renderer& renderer, Rect clip, const ClueBars& bars,
                   const TileCache::Painter& paint, const TileCache::StandIn& stand_in,
                   TileCache::FrameBudget& budget, const DirectRowDrawing& draw_directly);
    // Makes or repaints one tile of the bars in view, showing nothing; false once none is
    // left to make.
    bool prepare_one(Renderer& renderer, Rect clip, const ClueBars& bars,
                     const TileCache::Painter& paint_columns, const TileCache::Painter& paint_rows);

private:
    int pitch() const { return layout_->pitch(); }
    bool column_clues_cacheable() const;
    bool row_clues_cacheable() const;
    // Where the bars' canvases start in the window.
    Point column_clue_origin(const ClueBars& bars) const;
    Point row_clue_origin(const ClueBars& bars) const;
    void invalidate_changed_column_clues(Rect clip);
    void invalidate_changed_row_clues(Rect clip);
    int row_clue_zone_end(Rect clip, const ClueBars& bars) const;
    // Forgets both bar caches when the layout they were painted for changed.
    void match_clue_caches_to_layout();
    uint64_t line_look(LineOrientation orientation, int index) const;

    const Puzzle* puzzle_;
    const PuzzleController* controller_;
    const PuzzleGridLayout* layout_;
    PuzzleRenderer* painter_;
    Extents extents_;
    bool show_conflicts_ = true;
    // Clue numbers cost far more to paint than cells: smaller tiles let a frame's time for
    // new tiles hold a few of them, where one large tile would take the frame.
    static constexpr int clue_tile_side = 256;
    TileCache column_clue_cache_{clue_tile_side};
    TileCache row_clue_cache_{clue_tile_side};
    // For every column and row, how its clues looked when last painted (0: never).
    std::vector<uint64_t> painted_column_looks_;
    std::vector<uint64_t> painted_row_looks_;
    // What the bar caches were painted for.
    std::vector<int> clue_cache_layout_;
};

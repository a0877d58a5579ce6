// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/geometry.hpp"
#include "play/grid_point.hpp"
#include "ui/puzzle_grid_layout.hpp"
#include "ui/tile_cache.hpp"

#include <cstdint>
#include <vector>

class PuzzleController;
class PuzzleRenderer;
class Renderer;
struct Puzzle;

// The puzzle's cells and grid lines kept in tiles, which are repainted only where a cell
// looks different from when they were painted, so that a frame mostly copies tiles.
//
// The tiles' canvas starts a pitch above and left of the grid's first line, so that its
// lines fall on multiples of the pitch: tiles then end on grid lines and never cut a cell's
// picture, and the outer line's first pixel is in the canvas.
class PuzzleGridCache {
public:
    PuzzleGridCache(const Puzzle* puzzle, const PuzzleController* controller,
                    const PuzzleGridLayout* layout, PuzzleRenderer* painter);

    // Draws the grid in the clip from the tiles, making the missing ones within the budget
    // and drawing the stand-in where they go. False where the cache cannot be used (no cells,
    // or no render targets): the caller draws the grid itself. During a zoom only the
    // stand-in is drawn. marking_mistakes: the cells the solution disagrees with are crossed.
    bool draw(Renderer& renderer, Rect clip, bool marking_mistakes,
              const TileCache::StandIn& stand_in, TileCache::FrameBudget& budget);
    // Starts the tiles and the record of painted cells over where the zoom or the puzzle's
    // size changed; true where it did.
    bool match_to_layout();
    // Makes one tile of the grid in the clip, showing nothing; false once none is left.
    bool prepare_one(Renderer& renderer, Rect clip, bool marking_mistakes);
    void forget();

private:
    int pitch() const { return layout_->pitch(); }
    // The part of the canvas that the clip shows.
    Rect canvas_area(Rect clip) const;
    void invalidate_changed_cells(Rect clip, bool marking_mistakes);
    void draw_overlaid_cells(Renderer& renderer, Rect clip);
    uint64_t cell_look(int column, int row, bool animation_known, bool marking_mistakes) const;
    void paint(Renderer& renderer, Point origin, Rect area);

    const Puzzle* puzzle_;
    const PuzzleController* controller_;
    const PuzzleGridLayout* layout_;
    PuzzleRenderer* painter_;
    bool marking_mistakes_ = false;
    TileCache tiles_;
    // For every cell, how it looked when last painted into the tiles (0: never).
    std::vector<uint64_t> painted_looks_;
    int painted_cell_size_ = 0;
    // Changed cells drawn over the tiles in this frame, not yet painted into them.
    std::vector<GridPoint> overlaid_cells_;
};

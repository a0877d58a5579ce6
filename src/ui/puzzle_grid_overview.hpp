// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/geometry.hpp"
#include "platform/pixel_image.hpp"
#include "ui/grid_overview_picture.hpp"
#include "ui/puzzle_grid_layout.hpp"

#include <cstdint>
#include <memory>
#include <optional>

class PuzzleRenderer;
class Renderer;
class Texture;
struct Puzzle;

// The grid at one pixel per cell: copied at a whole multiple of the pitch, with the grid
// lines drawn over it, it looks much like the grid for the price of one copy. It stands in
// for the grid while the zoom moves and while the tiles of a new zoom level are still being
// made.
class PuzzleGridOverview {
public:
    PuzzleGridOverview(const Puzzle* puzzle, const PuzzleGridLayout* layout,
                       PuzzleRenderer* painter);

    // Draws the likeness of the grid and the grid lines in the area; where the overview
    // cannot be made the cells are drawn as they are. marking_mistakes: as for the cells.
    void draw_stand_in(Renderer& renderer, Rect area, bool marking_mistakes);
    // One piece of making the overview ahead of the frame that shows it; true once done.
    bool prepare(Renderer& renderer);
    // Takes the picture made ahead, so that preparing or drawing does not make it again; one
    // made for other cells than the puzzle's is left unused.
    void take_picture(GridOverviewPicture prepared);
    // The overview handed to the renderer, if any.
    const Texture* texture() const { return grid_overview_.get(); }

private:
    int pitch() const { return layout_->pitch(); }
    // False where the overview cannot be made.
    bool update_grid_overview(Renderer& renderer);
    bool grid_overview_current(const Renderer& renderer) const;
    bool overview_picture_current() const;
    // The overview's picture for the present cells, unless the one made ahead still is.
    void make_overview_picture();

    const Puzzle* puzzle_;
    const PuzzleGridLayout* layout_;
    PuzzleRenderer* painter_;
    std::unique_ptr<Texture> grid_overview_;
    const Renderer* overview_renderer_ = nullptr;
    // The grid revisions the overview and its picture show.
    uint64_t overview_revision_ = 0;
    // The overview's picture made ahead, until it is handed over.
    std::optional<PixelImage> overview_picture_;
    uint64_t overview_picture_revision_ = 0;
};

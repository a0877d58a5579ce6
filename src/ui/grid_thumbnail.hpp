// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/color.hpp"
#include "model/puzzle_grid.hpp"
#include "platform/geometry.hpp"
#include "platform/pixel_image.hpp"

#include <cstdint>
#include <memory>

class Renderer;
class Texture;

// Where the picture of a columns x rows grid goes inside box: square cells of the largest
// whole size that fits, centred. A grid with more cells than the box has pixels is shrunk to
// fit instead, keeping its proportions, so a large puzzle still shows its picture.
Rect thumbnail_area(int columns, int rows, Rect box);

// The grid as a picture of width x height pixels: one pixel per cell at the grid's own size,
// otherwise each pixel the average colour of the cells it covers. Filled cells show their
// colour and all others the background.
PixelImage grid_picture(const PuzzleGrid& grid, int width, int height, Color background);

// A grid's picture rendered once into a texture and copied, scaled, into its box each frame.
// The picture is made again only when the owner says the grid changed or the box changed
// size, so a large grid costs one copy per frame instead of one rectangle per cell.
class GridThumbnail {
public:
    GridThumbnail();
    ~GridThumbnail();
    GridThumbnail(GridThumbnail&&) noexcept;
    GridThumbnail& operator=(GridThumbnail&&) noexcept;

    // Draws the background over box, then the picture; makes the texture first if needed.
    void draw(Renderer& renderer, const PuzzleGrid& grid, Rect box, Color background);
    // The next draw makes the picture again.
    void invalidate();

private:
    std::unique_ptr<Texture> texture;
    int picture_width = 0;
    int picture_height = 0;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/grid_thumbnail.hpp"

#include "platform/renderer.hpp"
#include "platform/texture.hpp"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

// Turns a grid into a small picture and shows it centred in a box. thumbnail_area decides the
// place and size, grid_picture makes the pixels, and GridThumbnail keeps them in a texture between
// frames. Where cells are smaller than pixels, the colours are summed per pixel and then averaged.
// The texture is made again after invalidate or when the needed picture size changes, so the owner
// has to report changed cells.
struct ColorSum {
    uint64_t red = 0;
    uint64_t green = 0;
    uint64_t blue = 0;
    uint64_t count = 0;
};

} // namespace

Rect thumbnail_area(int columns, int rows, Rect box) {
    if (columns <= 0 || rows <= 0 || box.width <= 0 || box.height <= 0) {
        return {box.x, box.y, 0, 0};
    }
    // For 10 x 5 cells in a box of 105 x 60 the side is the smaller of 10 and 12, so the area is
    // 100 x 50, moved in by 2 and 5. A side of 0 means that there are more cells than pixels in
    // some direction.
    const int side = std::min(box.width / columns, box.height / rows);
    if (side > 0) {
        return {box.x + box.width / 2 - columns * side / 2,
                box.y + box.height / 2 - rows * side / 2, columns * side, rows * side};
    }
    // Compare columns / rows with width / height without dividing.
    int width = box.width;
    int height = box.height;
    // The wider shape takes the full width: 400 x 100 cells in a box of 100 x 100 become 100 x 25.
    // The products are 64 bits wide so that large grids do not overflow, and the shorter side is
    // kept at 1 or more so that a very long grid does not vanish.
    if (static_cast<int64_t>(columns) * box.height >= static_cast<int64_t>(rows) * box.width) {
        height =
            std::max<int>(1, static_cast<int>(static_cast<int64_t>(rows) * box.width / columns));
    } else {
        width =
            std::max<int>(1, static_cast<int>(static_cast<int64_t>(columns) * box.height / rows));
    }
    return {box.x + (box.width - width) / 2, box.y + (box.height - height) / 2, width, height};
}

PixelImage grid_picture(const PuzzleGrid& grid, int width, int height, Color background) {
    const int columns = static_cast<int>(grid.width());
    const int rows = static_cast<int>(grid.height());
    PixelImage picture(std::max(0, width), std::max(0, height), background);
    // Also keeps the divisions by rows and columns below from meeting a zero; a negative size was
    // already turned into an empty picture.
    if (columns == 0 || rows == 0 || picture.pixels.empty()) {
        return picture;
    }
    // At the grid's own size cells and pixels have the same index, so no sums are needed; unfilled
    // cells keep the background the picture started with.
    if (width == columns && height == rows) {
        for (std::size_t i = 0; i < grid.cells().size(); ++i) {
            if (grid.cells()[i].is_filled()) {
                picture.pixels[i] = grid.cells()[i].color;
            }
        }
        return picture;
    }
    std::vector<ColorSum> sums(picture.pixels.size());
    for (int y = 0; y < rows; ++y) {
        // Since y is below rows, the result stays below height. With 10 rows and a height of 4,
        // rows 0 to 2 go to pixel row 0, 3 and 4 to 1, 5 to 7 to 2, and 8 and 9 to 3.
        const int picture_y = static_cast<int>(static_cast<int64_t>(y) * height / rows);
        for (int x = 0; x < columns; ++x) {
            const int picture_x = static_cast<int>(static_cast<int64_t>(x) * width / columns);
            const Cell& cell = grid.cells()[static_cast<std::size_t>(y) * columns + x];
            const Color& color = cell.is_filled() ? cell.color : background;
            ColorSum& sum = sums[static_cast<std::size_t>(picture_y) * width + picture_x];
            sum.red += static_cast<uint64_t>(color.r);
            sum.green += static_cast<uint64_t>(color.g);
            sum.blue += static_cast<uint64_t>(color.b);
            sum.count += 1;
        }
    }
    for (std::size_t i = 0; i < sums.size(); ++i) {
        const ColorSum& sum = sums[i];
        // A picture larger than the grid has pixels no cell falls on; they keep the background,
        // and the division by zero is avoided.
        if (sum.count > 0) {
            picture.pixels[i] = Color{static_cast<int>(sum.red / sum.count),
                                      static_cast<int>(sum.green / sum.count),
                                      static_cast<int>(sum.blue / sum.count)};
        }
    }
    return picture;
}

GridThumbnail::GridThumbnail() = default;
// Defined here because destroying the unique_ptr needs the complete Texture, which the header only
// declares.
GridThumbnail::~GridThumbnail() = default;
GridThumbnail::GridThumbnail(GridThumbnail&&) noexcept = default;
GridThumbnail& GridThumbnail::operator=(GridThumbnail&&) noexcept = default;

void GridThumbnail::invalidate() {
    texture.reset();
}

void GridThumbnail::draw(Renderer& renderer, const PuzzleGrid& grid, Rect box, Color background) {
    renderer.set_draw_color(background);
    // The whole box is filled in each draw, as the picture may leave margins, and an empty grid
    // still shows the background.
    renderer.fill_rect(box);
    const int columns = static_cast<int>(grid.width());
    const int rows = static_cast<int>(grid.height());
    const Rect area = thumbnail_area(columns, rows, box);
    if (area.width == 0 || area.height == 0) {
        return;
    }
    // Whole cells fit: one pixel per cell, enlarged by the copy. Otherwise the picture is
    // made at the size it is shown.
    const bool whole_cells = area.width >= columns && area.height >= rows;
    const int width = whole_cells ? columns : area.width;
    const int height = whole_cells ? rows : area.height;
    // Only a missing texture or another size is noticed here; new cell colours or another
    // background show after invalidate.
    if (!texture || width != picture_width || height != picture_height) {
        texture = renderer.create_texture(grid_picture(grid, width, height, background));
        picture_width = width;
        picture_height = height;
    }
    renderer.copy(*texture, Rect{}, area);
}

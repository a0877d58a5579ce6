#include "ui/puzzle_preview.hpp"

#include "model/puzzle.hpp"
#include "platform/renderer.hpp"
#include "ui/cell_mark.hpp"

#include <algorithm>

namespace {

constexpr Color background_white{255, 255, 255};

} // namespace

void PuzzlePreview::update(uint32_t, InputHandler&, Rect) {}

void PuzzlePreview::draw(Renderer& renderer, Rect clip) {
    if (!puzzle) {
        return;
    }
    renderer.set_clip_rect(clip);
    renderer.set_draw_color(background_white);
    renderer.fill_rect(rect());

    const PuzzleGrid& grid = puzzle->grid;
    const int columns = static_cast<int>(grid.width);
    const int rows = static_cast<int>(grid.height());
    const int cell_width = columns == 0 ? 0 : width / columns;
    const int cell_height = rows == 0 ? 0 : height / rows;
    const int side = std::min(cell_width, cell_height);
    if (side > 0) {
        const int left = x + width / 2 - columns * side / 2;
        const int top = y + height / 2 - side * rows / 2;
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const Cell& cell = grid.cells[static_cast<size_t>(row) * grid.width + column];
                if (cell.is_filled()) {
                    renderer.set_draw_color(cell.color);
                    renderer.fill_rect({left + column * side, top + row * side, side, side});
                }
            }
        }
        for (const Point& cell : marked_cells) {
            if (cell.x >= 0 && cell.y >= 0 && cell.x < columns && cell.y < rows) {
                draw_cell_mark(renderer, {left + cell.x * side, top + cell.y * side, side, side});
            }
        }
    }
    renderer.clear_clip_rect();
}

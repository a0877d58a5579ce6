// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/image_button.hpp"

#include "platform/renderer.hpp"
#include "platform/texture.hpp"

namespace {

// Draws a button's frame and, over it, the icon cell that matches its state; the values here are
// row numbers in the sprite sheet, so their order has to match the sheet.
enum StateRow { NORMAL_ROW = 0, HOVERED_ROW = 1, FOCUSED_ROW = 2, PRESSED_ROW = 3 };

int side_of(const Texture* sheet) {
    return sheet ? sheet->height() / 4 : 0;
}

} // namespace

ImageButton::ImageButton(Texture* sprite_sheet, int icon_index)
    : sprite_sheet(sprite_sheet), icon_index(icon_index) {
    width = side_of(sprite_sheet);
    height = side_of(sprite_sheet);
}

void ImageButton::draw(Renderer& renderer, Rect clip) {
    renderer.set_clip_rect(clip);
    draw_frame(renderer);
    if (sprite_sheet) {
        const int side = side_of(sprite_sheet);
        int row = NORMAL_ROW;
        // The states can overlap, so the order decides: pressed before hovered, hovered before
        // focused.
        if (pressed) {
            row = PRESSED_ROW;
        } else if (hovered) {
            row = HOVERED_ROW;
        } else if (focused) {
            row = FOCUSED_ROW;
        }
        // In a sheet 128 high a cell is 32 wide, so icon 2 when hovered is read from x 64, y 32.
        renderer.copy(*sprite_sheet, {side * icon_index, side * row, side, side}, rect());
    }
    renderer.clear_clip_rect();
}

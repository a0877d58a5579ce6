#include "ui/palette_panel.hpp"

#include "model/color_palette.hpp"
#include "platform/input_handler.hpp"
#include "platform/renderer.hpp"

#include <algorithm>

namespace {

constexpr Color outline_black{0, 0, 0};

} // namespace

void PalettePanel::set_palette(const ColorPalette& palette) {
    colours.clear();
    for (const PaletteEntry& entry : palette) {
        if (entry.name == background_name) {
            background = entry.color;
        } else {
            colours.push_back(entry.color);
        }
    }
    recompute_offset();
}

void PalettePanel::set_width(int new_width) {
    width = new_width;
    height = 0;
    const int count = static_cast<int>(colours.size());
    if (count > 0 && columns() > 0) {
        const int rows = (count + columns() - 1) / columns();
        height = rows * swatch_pitch - 4;
    }
    recompute_offset();
}

void PalettePanel::recompute_offset() {
    offset = 0;
    const int count = static_cast<int>(colours.size());
    if (count > 0 && columns() > 0) {
        const int row_width = std::min(columns(), count) * swatch_pitch - 4;
        offset = width / 2 - row_width / 2;
    }
}

const Color* PalettePanel::selected_color() const {
    return selected < colours.size() ? &colours[selected] : nullptr;
}

std::size_t PalettePanel::swatch_at(int px, int py) const {
    const int row = (py - y) / swatch_pitch;
    const int column = (px - offset - x) / swatch_pitch;
    const int index = (row < 0 ? 0 : row * columns()) + (column < 0 ? 0 : column);
    return std::min(static_cast<std::size_t>(index), colours.size() - 1);
}

void PalettePanel::select(std::size_t index) {
    selected = index;
    if (on_select) {
        on_select();
    }
}

void PalettePanel::update(uint32_t, InputHandler& input, Rect clip) {
    if (colours.empty()) {
        return;
    }
    const Point pointer = input.mouse_position();
    if (input.mouse_pressed(MOUSE_LEFT) && contains(clip, pointer) && contains(rect(), pointer)) {
        select(swatch_at(pointer.x, pointer.y));
        if (input.double_clicked(MOUSE_LEFT) && on_double_click) {
            on_double_click();
        }
    }

    const std::size_t last = colours.size() - 1;
    if (input.key_pressed(KEY_LEFT_ALT) || input.key_pressed(KEY_RIGHT_ALT) ||
        input.key_pressed(KEY_END) || input.key_pressed(KEY_KP_1)) {
        select(selected >= last ? 0 : selected + 1);
    } else if (input.key_pressed(KEY_HOME) || input.key_pressed(KEY_KP_7)) {
        select(selected == 0 || selected > last ? last : selected - 1);
    }
}

void PalettePanel::draw(Renderer& renderer, Rect clip) {
    renderer.set_clip_rect(clip);
    const int per_row = columns();
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const int index = static_cast<int>(i);
        const int row = per_row == 0 ? 0 : index / per_row;
        const int column = per_row == 0 ? 0 : index % per_row;
        const Rect swatch{x + column * swatch_pitch + offset, y + row * swatch_pitch, swatch_side,
                          swatch_side};
        renderer.set_draw_color(colours[i]);
        renderer.fill_rect(swatch);
        renderer.set_draw_color(i == selected ? background : outline_black);
        renderer.draw_rect(swatch);
    }
    renderer.clear_clip_rect();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/draw_tool_panel.hpp"

#include "platform/input_handler.hpp"
#include "platform/renderer.hpp"
#include "platform/texture.hpp"
#include "ui/theme_colors.hpp"

#include <algorithm>

namespace {

// Shows the tools as a row of icons and holds the index of the selected one, which a left press
// inside both panel and clip changes. The sheet's height and the display scale give the icon side;
// sizing, hit testing and drawing all use the same side and gap, so they stay in step.
const Color& tile_colour = theme_detail::active.button_background;
const Color& outline_black = theme_detail::active.button_border;

enum IconRow { SELECTED_ROW = 0, OTHER_ROW = 1 };

} // namespace

DrawToolPanel::DrawToolPanel(Texture* icons) : icons(icons) {
    set_scale(UiScale{});
}

void DrawToolPanel::set_scale(UiScale new_scale) {
    scale = new_scale;
    // Gaps lie only between icons: with a side of 32 and a gap of 4 the width is 160 + 16 = 176.
    width = tool_count * side() + (tool_count - 1) * gap();
    height = side();
}

int DrawToolPanel::source_side() const {
    return icons ? icons->height() / 2 : 0;
}

void DrawToolPanel::update(uint32_t, InputHandler& input, Rect clip) {
    const Point pointer = input.mouse_position();
    if (input.mouse_pressed(MOUSE_LEFT) && contains(clip, pointer) && contains(rect(), pointer)) {
        // Each icon owns the gap to its right: with 32 and 4, offset 33 is 33 / 36 = 0, still the
        // first tool, and 36 is the second.
        tool = std::min(tool_count - 1, (pointer.x - x) / (side() + gap()));
        // Also called when the press is on the tool already selected.
        if (on_change) {
            on_change();
        }
    }
}

void DrawToolPanel::draw(Renderer& renderer, Rect clip) {
    const int s = side();
    const int source = source_side();
    renderer.set_clip_rect(clip);
    for (int i = 0; i < tool_count; ++i) {
        const Rect square{x + i * (s + gap()), y, s, s};
        renderer.set_draw_color(tile_colour);
        renderer.fill_rect(square);
        if (icons) {
            // Cut in unscaled sheet pixels, while square is scaled. For a source side of 32,
            // column 2 starts at 64, at height 0 when selected and 32 otherwise.
            const Rect cell{i * source, (i == tool ? SELECTED_ROW : OTHER_ROW) * source, source,
                            source};
            renderer.copy(*icons, cell, square);
        }
        if (i == tool) {
            renderer.set_draw_color(outline_black);
            renderer.draw_rect(square);
        }
    }
    renderer.clear_clip_rect();
}

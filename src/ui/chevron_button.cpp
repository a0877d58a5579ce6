// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chevron_button.hpp"

#include "platform/renderer.hpp"
#include "ui/theme_colors.hpp"

#include <algorithm>

namespace {

// Draws a chevron made of line strokes over the frame shared with the text button, with every
// measure taken from the current width and height. Input and activation are those of Button.
const Color& chevron_colour = theme_detail::active.chevron;

} // namespace

ChevronButton::ChevronButton(int side, bool points_left) : left(points_left) {
    width = side;
    height = side;
}

void ChevronButton::draw(Renderer& renderer, Rect clip) {
    renderer.set_clip_rect(clip);
    draw_frame(renderer);
    renderer.set_draw_color(chevron_colour);
    // Two strokes meeting at the tip, a few pixels thick so that it reads at a glance.
    const int reach = std::max(2, width / 5);
    const int centre_x = x + width / 2;
    const int centre_y = y + height / 2;
    // The tip and the tail lie on either side of the centre: pointing right at width 30, reach is
    // 6, the tip is at centre + 3 and the tail at centre - 3.
    const int tip_x = left ? centre_x - reach / 2 : centre_x + reach / 2;
    const int tail_x = left ? tip_x + reach : tip_x - reach;
    const int thickness = std::max(2, width / 12);
    for (int t = 0; t < thickness; ++t) {
        // Further strokes step from the tip towards the tail, so a thicker chevron does not poke
        // out beyond tip_x.
        const int shift = left ? t : -t;
        renderer.draw_line({tail_x + shift, centre_y - reach}, {tip_x + shift, centre_y});
        renderer.draw_line({tip_x + shift, centre_y}, {tail_x + shift, centre_y + reach});
    }
    renderer.clear_clip_rect();
}

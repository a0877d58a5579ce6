// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/notice.hpp"

#include "platform/font.hpp"
#include "platform/renderer.hpp"
#include "ui/theme_colors.hpp"

#include <utility>

namespace {

// Shows one message in a box near the bottom of an area, either for a set time or until it is
// hidden. Two fields decide whether it is visible: the countdown remaining_ms, which update runs
// down, and the sticky flag, which time does not affect. Each of the show methods and hide sets
// both, so a timed message and a caption replace each other rather than queue. draw works out the
// box afresh on each call and keeps nothing between calls.
constexpr int padding = 8;
// Clear of the horizontal scrollbar at the bottom of a scrolling area.
constexpr int bottom_margin = 32;
const Color& box_color = theme_detail::active.tooltip_background;
const Color& text_color = theme_detail::active.tooltip_text;

} // namespace

void Notice::show(std::string text) {
    message = std::move(text);
    remaining_ms = shown_ms;
    // A timed message ends a caption for good: the caption does not come back when the time is up.
    sticky = false;
}

void Notice::show_until_hidden(std::string text) {
    message = std::move(text);
    // With no countdown next_tick_ms reports that no tick is due, so the caption does not wake the
    // frame loop.
    remaining_ms = 0;
    sticky = true;
}

void Notice::hide() {
    remaining_ms = 0;
    sticky = false;
}

void Notice::update(uint32_t elapsed_ms) {
    // Compared first because the unsigned subtraction would wrap: with 100 left and 160 elapsed
    // the result is 0.
    remaining_ms = elapsed_ms >= remaining_ms ? 0 : remaining_ms - elapsed_ms;
}

void Notice::draw(Renderer& renderer, Rect area, Rect keep_clear) {
    if (!is_shown() || !font || area.width <= 0 || area.height <= 0) {
        return;
    }
    int text_width = 0;
    int text_height = 0;
    font->text_size(message, &text_width, &text_height);
    // In an area of 800 by 600 at the origin, a text of 200 by 20 gives a box at (292, 532) of 216
    // by 36, whose bottom is 32 above the area's.
    Rect box{area.x + area.width / 2 - text_width / 2 - padding,
             area.y + area.height - bottom_margin - text_height - 2 * padding,
             text_width + 2 * padding, text_height + 2 * padding};
    const Rect covered = intersect(box, keep_clear);
    if (covered.width > 0 && covered.height > 0) {
        const auto fits = [&](const Rect& place) {
            return place.x >= area.x && place.y >= area.y &&
                   place.x + place.width <= area.x + area.width &&
                   place.y + place.height <= area.y + area.height;
        };
        // A square keep_clear counts as wide, so the box goes above or below it.
        const bool tall = keep_clear.height > keep_clear.width;
        const Rect first =
            tall ? Rect{keep_clear.x + keep_clear.width + padding, box.y, box.width, box.height}
                 : Rect{box.x, keep_clear.y - padding - box.height, box.width, box.height};
        const Rect second =
            tall ? Rect{keep_clear.x - padding - box.width, box.y, box.width, box.height}
                 : Rect{box.x, keep_clear.y + keep_clear.height + padding, box.width, box.height};
        // Right is tried before left, and above before below. If neither place lies wholly inside
        // the area, the box stays where it was and covers part of keep_clear.
        if (fits(first)) {
            box = first;
        } else if (fits(second)) {
            box = second;
        }
    }
    renderer.set_clip_rect(area);
    renderer.set_draw_color(box_color);
    renderer.fill_rect(box);
    renderer.set_draw_color(text_color);
    renderer.draw_text({box.x + padding, box.y + padding}, *font, message);
    renderer.clear_clip_rect();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/scrollbar.hpp"

#include "platform/input_handler.hpp"
#include "platform/renderer.hpp"
#include "ui/theme_colors.hpp"

#include <algorithm>
#include <utility>

namespace {

// At scale 1.
constexpr int thumb_inset = 4;
// At scale 1 this leaves 9 - 2 * 4 = 1 pixel of thumb after the inset on both sides; anything
// smaller would give an empty or negative rectangle.
constexpr int smallest_drawn_thumb = 9;
const Color& track_color = theme_detail::active.scroll_track;
const Color& dragged_thumb_color = theme_detail::active.scroll_thumb_dragged;
const Color& hovered_thumb_color = theme_detail::active.scroll_thumb_hovered;
const Color& thumb_color = theme_detail::active.scroll_thumb;

} // namespace

Scrollbar::Scrollbar(std::shared_ptr<UIPanel> target, bool vertical)
    : target(std::move(target)), vertical(vertical) {}

// Maps the part of the target lying before the bar's start onto the bar in proportion. With a bar
// 200 long and a target 800 long scrolled by 100, the thumb starts 200 * 100 / 800 = 25 in and is
// 200 * 200 / 800 = 50 long.
void Scrollbar::compute_thumb() {
    // A target without length cannot be scrolled; the thumb then fills the bar.
    if (vertical) {
        const int scrolled = std::max(0, y - target->y);
        thumb = target->height > 0 ? Rect{x, y + height * scrolled / target->height, width,
                                          height * height / target->height}
                                   : rect();
    } else {
        const int scrolled = std::max(0, x - target->x);
        thumb = target->width > 0 ? Rect{x + width * scrolled / target->width, y,
                                         width * width / target->width, height}
                                  : rect();
    }
}

// The inverse of compute_thumb: the thumb follows the pointer and the target is moved to match. In
// a bar 200 long with a target of 800, a thumb 50 from the start puts the target's edge 200 before
// the bar's.
void Scrollbar::drag_to(Point pointer) {
    if (vertical) {
        // A thumb longer than the bar would put the upper limit below the lower one, which
        // std::clamp does not allow; std::max prevents that.
        thumb.y = std::clamp(pointer.y - grab_offset, y, std::max(y, y + height - thumb.height));
        if (height > 0) {
            target->set_position(target->x, y - target->height * (thumb.y - y) / height);
        }
    } else {
        thumb.x = std::clamp(pointer.x - grab_offset, x, std::max(x, x + width - thumb.width));
        if (width > 0) {
            target->set_position(x - target->width * (thumb.x - x) / width, target->y);
        }
    }
}

// The thumb is computed afresh each time because the target can also be moved from elsewhere, such
// as by the wheel.
void Scrollbar::update(uint32_t, InputHandler& input, Rect clip) {
    if (!target) {
        return;
    }
    const Point mouse = input.mouse_position();
    compute_thumb();
    thumb_hovered = false;

    // A drag ignores the clip, so it goes on while the pointer is outside the bar. The last
    // position is applied before a release ends it.
    if (dragging) {
        drag_to(mouse);
        if (input.mouse_released(MOUSE_LEFT) || input.mouse_released(MOUSE_RIGHT)) {
            dragging = false;
            input.release_mouse();
        }
        return;
    }
    if (!contains(clip, mouse)) {
        return;
    }
    thumb_hovered = contains(thumb, mouse);
    if (!input.mouse_pressed(MOUSE_LEFT) && !input.mouse_pressed(MOUSE_RIGHT)) {
        return;
    }
    if (thumb_hovered) {
        dragging = true;
    } else if (contains(rect(), mouse)) {
        dragging = true;
        // A press on the track centres the thumb on the pointer. The offset is taken again below,
        // since at an end of the bar clamping keeps the thumb off centre and it would otherwise
        // jump.
        grab_offset = (vertical ? thumb.height : thumb.width) / 2;
        drag_to(mouse);
    }
    if (dragging) {
        grab_offset = vertical ? mouse.y - thumb.y : mouse.x - thumb.x;
        input.capture_mouse();
    }
}

void Scrollbar::set_size(int new_width, int new_height) {
    UIPanel::set_size(new_width, new_height);
    if (!target) {
        return;
    }
    // Example: the bar grows from 200 to 300 while a target of 400 is scrolled by 200. As 400 <
    // 200 + 300, the target moves so that its end meets the bar's, leaving it scrolled by 100.
    if (vertical) {
        const int scrolled = std::max(0, y - target->y);
        if (target->height > height && target->height < scrolled + height) {
            target->set_position(target->x, y + height - target->height);
        }
    } else {
        const int scrolled = std::max(0, x - target->x);
        if (target->width > width && target->width < scrolled + width) {
            target->set_position(x + width - target->width, target->y);
        }
    }
}

void Scrollbar::draw(Renderer& renderer, Rect clip) {
    renderer.set_draw_color(track_color);
    renderer.fill_rect(intersect(rect(), clip));
    const int smallest = scale.scaled(smallest_drawn_thumb);
    // The thumb is the one left by the last update; drawing does not compute it again.
    if (!target || thumb.width < smallest || thumb.height < smallest) {
        return;
    }
    if (dragging) {
        renderer.set_draw_color(dragged_thumb_color);
    } else if (thumb_hovered) {
        renderer.set_draw_color(hovered_thumb_color);
    } else {
        renderer.set_draw_color(thumb_color);
    }
    const int inset_by = scale.scaled(thumb_inset);
    const Rect inset{thumb.x + inset_by, thumb.y + inset_by, thumb.width - 2 * inset_by,
                     thumb.height - 2 * inset_by};
    renderer.fill_rect(intersect(inset, clip));
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/scrolling_panel.hpp"

#include "platform/renderer.hpp"
#include "ui/theme_colors.hpp"

#include <algorithm>
#include <utility>

namespace {

// Shows a content panel through a window by changing the content's position, with one scrollbar
// for each axis that overflows. set_size decides which bars show, places them and records the
// content size it saw; update compares against that record and lays out again when the content has
// changed its own size. Each update then applies a part of the pending wheel distance, lets the
// shown bars move the content, and updates the content last in the area the bars leave free. Moves
// made on the way are clamped so that the content cannot drift out of range.
const Color& corner_color = theme_detail::active.scroll_track;

// Where a content edge may lie along one axis, the panel spanning [start, start + length).
int clamped_start(int content_start, int content_length, int start, int length) {
    // For a panel at 10 with length 200, content of length 500 may start from 10 + 200 - 500 =
    // -290 to 10, while content of length 100 may start from 10 to 110.
    if (content_length >= length) {
        // Larger content must keep covering the panel.
        content_start = std::min(content_start, start);
        content_start = std::max(content_start, start + length - content_length);
    } else {
        content_start = std::max(content_start, start);
        content_start = std::min(content_start, start + length - content_length);
    }
    return content_start;
}

} // namespace

// The content must not be null, as it is positioned at the end. Both bars are replaced, so a drag
// in progress ends with the old ones.
void ScrollingPanel::set_content(std::shared_ptr<UIPanel> new_content) {
    content = std::move(new_content);
    horizontal_bar = Scrollbar(content, false);
    vertical_bar = Scrollbar(content, true);
    horizontal_bar.set_scale(scale);
    vertical_bar.set_scale(scale);
    // Must come before the positioning below, which relies on the show flags decided here.
    set_size(width, height);
    // Content that fits is centred; larger content starts at its top-left corner, so that a
    // long list opens at its beginning.
    content->set_position(show_horizontal ? x : x + width / 2 - content->width / 2, content->y);
    content->set_position(content->x, show_vertical ? y : y + height / 2 - content->height / 2);
}

void ScrollingPanel::set_scale(UiScale new_scale) {
    scale = new_scale;
    horizontal_bar.set_scale(scale);
    vertical_bar.set_scale(scale);
}

void ScrollingPanel::set_size(int new_width, int new_height) {
    UIPanel::set_size(new_width, new_height);
    show_horizontal = false;
    show_vertical = false;
    if (!content) {
        seen_width = 0;
        seen_height = 0;
        return;
    }
    // Remembered so that update and next_tick_ms notice when the content resizes itself.
    seen_width = content->width;
    seen_height = content->height;
    show_vertical = height < content->height;
    show_horizontal = width < content->width;

    const int thickness = bar_thickness();
    // Each bar is positioned before it is sized, because Scrollbar::set_size measures the target's
    // scroll from the bar's own position.
    horizontal_bar.set_position(x, y + height - thickness);
    horizontal_bar.set_size(show_vertical ? width - thickness : width, thickness);
    vertical_bar.set_position(x + width - thickness, y);
    vertical_bar.set_size(thickness, show_horizontal ? height - thickness : height);

    if (!show_horizontal) {
        content->set_position(x + width / 2 - content->width / 2, content->y);
    } else if (content->x > x) {
        content->set_position(x, content->y);
    }
    if (!show_vertical) {
        content->set_position(content->x, y + height / 2 - content->height / 2);
    } else if (content->y > y) {
        content->set_position(content->x, y);
    }
}

void ScrollingPanel::clamp_content() {
    content->set_position(clamped_start(content->x, content->width, x, width),
                          clamped_start(content->y, content->height, y, height));
}

uint32_t ScrollingPanel::next_tick_ms() const {
    if (!content) {
        return no_tick_due;
    }
    // Both conditions are settled in update, so frames are requested until it has dealt with them.
    if (pending_scroll != 0 || content->width != seen_width || content->height != seen_height) {
        return tick_every_frame;
    }
    return content->next_tick_ms();
}

void ScrollingPanel::update(uint32_t elapsed_ms, InputHandler& input, Rect clip) {
    if (!content) {
        return;
    }
    if (content->width != seen_width || content->height != seen_height) {
        set_size(width, height);
    }

    // At scale 1 an update of 16 ms allows 16 * 750 / 1000 = 12 pixels. One of 1 ms rounds down to
    // 0 and leaves the distance pending.
    const int greatest_step = scale.scaled(static_cast<int>(elapsed_ms) * wheel_speed) / 1000;
    int step = 0;
    if (pending_scroll < 0) {
        step = std::max(pending_scroll, -greatest_step);
    } else if (pending_scroll > 0) {
        step = std::min(pending_scroll, greatest_step);
    }
    if (step != 0) {
        // The step counts as used even when clamping undoes it, so scrolling against an end runs
        // out instead of asking for frames forever.
        pending_scroll -= step;
        content->move_by(0, step);
        clamp_content();
    }

    // Taken after the wheel step, so the comparison below sees only moves made by the bars or by
    // the content itself.
    const int old_x = content->x;
    const int old_y = content->y;
    Rect visible = rect();
    if (show_horizontal) {
        horizontal_bar.update(elapsed_ms, input, clip);
        // The strip under a bar is cut from the content's clip, so that the content does not react
        // to the pointer there.
        visible.height -= bar_thickness();
    }
    if (show_vertical) {
        vertical_bar.update(elapsed_ms, input, clip);
        visible.width -= bar_thickness();
    }
    content->update(elapsed_ms, input, intersect(visible, clip));
    if (content->x != old_x || content->y != old_y) {
        clamp_content();
    }
}

void ScrollingPanel::draw(Renderer& renderer, Rect clip) {
    if (!content) {
        return;
    }
    content->draw(renderer, clip);
    if (show_horizontal) {
        horizontal_bar.draw(renderer, clip);
    }
    if (show_vertical) {
        vertical_bar.draw(renderer, clip);
    }
    // With both bars shown each stops one thickness short, leaving a square that neither of them
    // paints.
    if (show_horizontal && show_vertical) {
        renderer.set_draw_color(corner_color);
        const int thickness = bar_thickness();
        renderer.fill_rect(
            intersect({x + width - thickness, y + height - thickness, thickness, thickness}, clip));
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/menu.hpp"

#include <algorithm>

namespace {

// Arranges a page's controls in one centred column, or in two side by side where one would be
// cramped, and scrolls a page to follow its focus. set_room just records the room and marks the
// layout stale; layout then measures with gap_to_fit and stack, chooses one column or two, and
// passes the chosen gaps to place. These three helpers share one reckoning of the gaps (above,
// between and below), so they must change together. keep_focus_in_view takes its margin from the
// gap that layout stored, so it belongs after a layout.
constexpr int full_gap = 16;
// A single column whose gaps would be smaller than this looks cramped: the header moves
// beside the controls instead, where there is room for it.
constexpr int least_column_gap = 8;
constexpr int smallest_gap = 4;
// Between the header and the controls beside it.
constexpr int column_spacing = 32;

} // namespace

void Menu::set_room(int new_width, int new_height) {
    room_width = std::max(0, new_width);
    room_height = std::max(0, new_height);
    needs_layout = true;
}

Menu::Stack Menu::stack(std::size_t first, std::size_t last, int gap) const {
    // The height starts at one gap for the space above the first control; an empty range therefore
    // still measures one gap high and zero wide.
    Stack result{0, gap};
    for (std::size_t i = first; i < last; ++i) {
        result.width = std::max(result.width, controls[i]->width);
        result.height += controls[i]->height + gap;
    }
    return result;
}

int Menu::gap_to_fit(std::size_t first, std::size_t last) const {
    const int full = scale.scaled(full_gap);
    if (room_height <= 0) {
        return full;
    }
    const int controls_height = stack(first, last, 0).height;
    const int gaps = static_cast<int>(last - first) + 1;
    // Four controls of 40 in a room of 200 leave 40 for five gaps, so 8 each. The result is
    // negative when the controls alone are taller than the room; layout applies the minimum.
    return std::min(full, (room_height - controls_height) / gaps);
}

void Menu::place(std::size_t first, std::size_t last, int gap, int centre_x, int top) {
    top += gap;
    for (std::size_t i = first; i < last; ++i) {
        controls[i]->set_position(centre_x - controls[i]->width / 2, top);
        top += controls[i]->height + gap;
    }
}

void Menu::layout() {
    needs_layout = false;
    const std::size_t count = controls.size();
    const std::size_t header = std::min(header_count, count);

    int gap = gap_to_fit(0, count);
    beside = false;
    if (gap < scale.scaled(least_column_gap) && header > 0 && header < count) {
        const int header_gap = std::max(scale.scaled(smallest_gap), gap_to_fit(0, header));
        const int rest_gap = std::max(scale.scaled(smallest_gap), gap_to_fit(header, count));
        const Stack head = stack(0, header, header_gap);
        const Stack rest = stack(header, count, rest_gap);
        const int spacing = scale.scaled(column_spacing);
        const int total_width = head.width + spacing + rest.width;
        const bool wide_enough = room_width <= 0 || total_width <= room_width;
        // Compares with the column at its raw gap, which is about as tall as the room even when
        // that gap is negative. With a room of 170, four controls of 40 and a header of one, the
        // column takes gap 2 and height 170, while the rest takes gap 12 and height 168, so the
        // header moves.
        const bool helps = std::max(head.height, rest.height) < stack(0, count, gap).height;
        if (wide_enough && helps) {
            beside = true;
            width = total_width;
            height = std::max(head.height, rest.height);
            // width and height are set before this, because the shorter stack is centred in the
            // taller one and the second stack is measured back from the right edge.
            place(0, header, header_gap, x + head.width / 2, y + (height - head.height) / 2);
            place(header, count, rest_gap, x + width - rest.width / 2,
                  y + (height - rest.height) / 2);
            laid_out_gap = rest_gap;
        }
    }
    if (!beside) {
        gap = std::max(gap, scale.scaled(smallest_gap));
        const Stack column = stack(0, count, gap);
        width = column.width;
        height = column.height;
        place(0, count, gap, x + width / 2, y);
        laid_out_gap = gap;
    }
    focus_first_if_unfocused();
}

// A new layout keeps the focus where it was; a page laid out for the first time focuses its
// first focusable control.
void Menu::focus_first_if_unfocused() {
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i]->can_focus() && controls[i]->has_focus()) {
            current = i;
            return;
        }
    }
    // An index one past the end stands for no focused control, and stays so if nothing on the page
    // can take the focus.
    current = controls.size();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i]->can_focus()) {
            current = i;
            controls[i]->focus();
            break;
        }
    }
}

void keep_focus_in_view(Menu& page, int view_height, bool page_scrolls,
                        const Control*& last_focused) {
    const auto& controls = page.children();
    const auto focused = std::find_if(controls.begin(), controls.end(),
                                      [](const auto& control) { return control->has_focus(); });
    const Control* now_focused = focused == controls.end() ? nullptr : focused->get();
    const bool moved = now_focused != last_focused;
    // Recorded before the early return, so a move made while the page does not scroll is not
    // mistaken for a new one later.
    last_focused = now_focused;
    if (!moved || !now_focused || !page_scrolls) {
        return;
    }
    const Rect shown = now_focused->rect();
    const int margin = page.gap();
    if (shown.y < margin) {
        page.move_by(0, margin - shown.y);
    } else if (shown.y + shown.height > view_height - margin) {
        // In a view of 300 with margin 16, a control at 290 that is 40 high moves the page by -46
        // and ends at 284.
        page.move_by(0, view_height - margin - shown.y - shown.height);
    }
}

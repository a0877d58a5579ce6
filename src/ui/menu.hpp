// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/dialog.hpp"
#include "ui/ui_scale.hpp"

#include <cstddef>

// A column of centred controls, 16 pixels apart at scale 1, that opens with its first
// focusable control focused. The arrow keys move the focus.
//
// Given the room it is shown in, the menu lays out to fit it: the gaps shrink a little first;
// where that is not enough, the page's header (its first controls: a title, a picture) moves
// left of the rest, so that a low window keeps every control in view. Only a room too small
// for both leaves the column taller than the room, with gaps at their smallest, to scroll.
class Menu : public Dialog {
public:
    Menu() = default;
    explicit Menu(UiScale scale) : scale(scale) {}

    // The first count controls head the page and may stand beside the others.
    void set_header_count(std::size_t count) { header_count = count; }
    // The room the menu is shown in; 0 leaves that axis unlimited.
    void set_room(int room_width, int room_height);
    void layout() override;
    bool uses_arrow_keys() const override { return true; }

    // The header stands left of the other controls.
    bool header_beside() const { return beside; }
    // The gap between two controls of a column, as last laid out.
    int gap() const { return laid_out_gap; }

private:
    // The controls [first, last) stacked at the gap: their widest width and their height,
    // a gap above, below and between them.
    struct Stack {
        int width = 0;
        int height = 0;
    };
    Stack stack(std::size_t first, std::size_t last, int gap) const;
    // The largest gap, at most the full one, at which the stack fits the room's height.
    int gap_to_fit(std::size_t first, std::size_t last) const;
    // Places the stack centred on centre_x, its top gap starting at top.
    void place(std::size_t first, std::size_t last, int gap, int centre_x, int top);
    void focus_first_if_unfocused();

    UiScale scale;
    std::size_t header_count = 0;
    int room_width = 0;
    int room_height = 0;
    bool beside = false;
    int laid_out_gap = 0;
};

// On a page taller than its view, scrolls the page so that a control the focus has just moved
// to stands inside the view; `last_focused` remembers the focus between calls, so the wheel and
// the scroll bar still move the page freely otherwise.
void keep_focus_in_view(Menu& page, int view_height, bool page_scrolls,
                        const Control*& last_focused);

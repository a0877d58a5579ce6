// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/menu.hpp"

#include <algorithm>

namespace {

constexpr int spacing = 16;

} // namespace

void Menu::layout() {
    needs_layout = false;
    const int gap = scale.scaled(spacing);
    int widest = 0;
    int total_height = gap;
    for (const auto& control : controls) {
        widest = std::max(widest, control->width);
        total_height += control->height + gap;
    }
    width = widest;
    height = total_height;

    int top = y + gap;
    for (const auto& control : controls) {
        control->set_position(x + width / 2 - control->width / 2, top);
        top += control->height + gap;
    }

    current = controls.size();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i]->can_focus()) {
            current = i;
            controls[i]->focus();
            break;
        }
    }
}

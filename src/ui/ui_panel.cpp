// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ui_panel.hpp"

// Supplies the default forms of the panel calls: without a clip, a panel's own rectangle serves as
// its visible area.
void UIPanel::update(uint32_t elapsed_ms, InputHandler& input) {
    update(elapsed_ms, input, rect());
}

void UIPanel::draw(Renderer& renderer) {
    draw(renderer, rect());
}

void UIPanel::set_position(int new_x, int new_y) {
    x = new_x;
    y = new_y;
}

void UIPanel::set_size(int new_width, int new_height) {
    width = new_width;
    height = new_height;
}

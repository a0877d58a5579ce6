// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/visible_views.hpp"

// Finds the lowest view that shows, then paints upward from it.
void draw_visible_views(const std::vector<std::shared_ptr<View>>& stack, Renderer& renderer) {
    if (stack.empty()) {
        return;
    }
    // Unsigned, so an empty stack must have returned already.
    size_t start = stack.size() - 1;
    while (start > 0 && stack[start]->is_overlay()) {
        --start;
    }
    for (size_t i = start; i < stack.size(); ++i) {
        stack[i]->draw(renderer);
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/renderer.hpp"

// Builds thick lines, thick outlines and dotted outlines from fill_rect and draw_dotted_line,
// which a concrete renderer supplies. The target methods are the defaults for a renderer without
// render targets: creating one gives null, and setting one does nothing.
void Renderer::draw_thick_line(Point start, int length, int thickness, bool vertical) {
    // An even thickness leans to the smaller coordinate: 3 covers offsets -1 to 1, 4 covers -2 to
    // 1.
    const int half = thickness / 2;
    if (vertical) {
        fill_rect({start.x - half, start.y, thickness, length + 1});
    } else {
        fill_rect({start.x, start.y - half, length + 1, thickness});
    }
}

// The far edges lie at x + width and y + height, so a width of 10 spans offsets 0 to 10.
void Renderer::draw_thick_rect(Rect rect, int thickness) {
    draw_thick_line({rect.x, rect.y}, rect.width, thickness, false);
    draw_thick_line({rect.x, rect.y}, rect.height, thickness, true);
    draw_thick_line({rect.x, rect.y + rect.height}, rect.width, thickness, false);
    draw_thick_line({rect.x + rect.width, rect.y}, rect.height, thickness, true);
}

void Renderer::draw_dotted_rect(Rect rect) {
    draw_dotted_line({rect.x, rect.y}, rect.width, false);
    draw_dotted_line({rect.x, rect.y}, rect.height, true);
    draw_dotted_line({rect.x, rect.y + rect.height}, rect.width, false);
    draw_dotted_line({rect.x + rect.width, rect.y}, rect.height, true);
}

std::unique_ptr<Texture> Renderer::create_target(int, int) {
    return nullptr;
}

void Renderer::set_target(Texture*) {}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/static_text.hpp"

#include "platform/renderer.hpp"
#include "ui/theme_colors.hpp"

#include <utility>

// Measures its label once, when made, and takes that as its size; drawing reuses the stored width
// to centre the label, clipped to its own rectangle.
StaticText::StaticText(Font* font, std::string text) : font(font), label(std::move(text)) {
    int text_height = 0;
    if (font) {
        font->text_size(label, &text_width, &text_height);
    }
    width = text_width;
    height = text_height;
}

void StaticText::draw(Renderer& renderer, Rect clip) {
    renderer.set_clip_rect(intersect(clip, rect()));
    if (font) {
        renderer.set_draw_color(theme_detail::active.text);
        // In a control widened to 100, a text 60 wide starts at x + 20.
        renderer.draw_text({x + width / 2 - text_width / 2, y}, *font, label);
    }
    renderer.clear_clip_rect();
}

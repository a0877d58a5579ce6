// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tooltip.hpp"

#include "platform/renderer.hpp"
#include "ui/theme_colors.hpp"

// Measures the text first, then fills a box 4 pixels wider and higher in the current theme's
// tooltip colour and draws the text 2 pixels in from its corner.
void draw_tooltip_box(Renderer& renderer, Font& font, int x, int y, const std::string& text) {
    int text_width = 0;
    int text_height = 0;
    font.text_size(text, &text_width, &text_height);
    renderer.set_draw_color(theme_detail::active.tooltip_background);
    renderer.fill_rect({x, y, text_width + 4, text_height + 4});
    renderer.set_draw_color(theme_detail::active.tooltip_text);
    renderer.draw_text({x + 2, y + 2}, font, text);
}

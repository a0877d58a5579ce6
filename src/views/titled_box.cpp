// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/titled_box.hpp"

#include "views/theme.hpp"

// Fills the frame, outlines it and draws the title last, over both. Halving frame and title
// centres the text: x 100, width 200 and a title 60 wide give 170.
void draw_titled_box(Renderer& renderer, const Rect& frame, Font& title_font,
                     const std::string& title, int padding) {
    renderer.set_draw_color(theme::box_background);
    renderer.fill_rect(frame);
    renderer.set_draw_color(theme::text);
    renderer.draw_rect(frame);
    int title_width = 0;
    title_font.text_size(title, &title_width, nullptr);
    renderer.draw_text({frame.x + frame.width / 2 - title_width / 2, frame.y + padding}, title_font,
                       title);
}

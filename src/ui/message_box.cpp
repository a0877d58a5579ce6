// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/message_box.hpp"

#include "platform/renderer.hpp"
#include "ui/theme_colors.hpp"

#include <algorithm>
#include <utility>

namespace {

// At scale 1.
constexpr int initial_width = 256;
constexpr int initial_height = 16;
// The text keeps this far from the frame on the left, the right and the top.
constexpr int text_margin = 24;
constexpr int text_to_buttons = 20;
constexpr int button_gap = 8;
constexpr int bottom_margin = 16;
// References rather than copies, so a change to the theme fields they are bound to shows at the
// next draw.
const Color& background_color = theme_detail::active.dialog_background;
const Color& frame_color = theme_detail::active.dialog_frame;

} // namespace

MessageBox::MessageBox(Font* font, std::string text) : font(font), text(std::move(text)) {
    // Gives the box a starting size at once, since fit_size() grows the current width and never
    // reduces it.
    set_scale(UiScale{});
}

void MessageBox::set_scale(UiScale new_scale) {
    scale = new_scale;
    // Discards the width an earlier fit_size reached, which is how the box can become narrower
    // again.
    width = scale.scaled(initial_width);
    height = scale.scaled(initial_height);
}

void MessageBox::fit_size() {
    const int gap = scale.scaled(button_gap);
    int button_row = scale.scaled(16);
    int tallest = scale.scaled(8);
    for (const auto& control : controls) {
        button_row += control->width + gap;
        tallest = std::max(tallest, control->height);
    }
    // At scale 1 two buttons of 100 need 16 + 2 * 108 + 8 = 240, so a box of 256 keeps its width;
    // three need 348 and widen it. The width must be final before the text is wrapped, because the
    // text height depends on it.
    width = std::max(width, button_row + scale.scaled(8));
    const int margin = scale.scaled(text_margin);
    int text_height = 0;
    if (font) {
        font->wrapped_text_size(text, width - 2 * margin, nullptr, &text_height);
    }
    height = margin + text_height + scale.scaled(text_to_buttons) + tallest +
             scale.scaled(bottom_margin);
}

void MessageBox::fit_size(int widest) {
    int longest_paragraph = 0;
    if (font) {
        std::size_t start = 0;
        // Runs once for an empty text and once more after a final line break. With "ab\ncd" the
        // passes start at 0 and 3, and the next start, 6, is past the size and ends the loop.
        while (start <= text.size()) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            int paragraph_width = 0;
            font->text_size(text.substr(start, end - start), &paragraph_width, nullptr);
            longest_paragraph = std::max(longest_paragraph, paragraph_width);
            start = end + 1;
        }
    }
    const int narrowest = scale.scaled(initial_width);
    // The upper bound is raised to narrowest because std::clamp needs its bounds in order. A
    // longest paragraph of 500 with widest 400 asks for 548 and gets 400.
    width = std::clamp(longest_paragraph + 2 * scale.scaled(text_margin), narrowest,
                       std::max(narrowest, widest));
    // The button row can still push the width beyond widest here.
    fit_size();
}

void MessageBox::layout() {
    needs_layout = false;
    const int gap = scale.scaled(button_gap);
    int total = gap;
    for (const auto& control : controls) {
        total += control->width + gap;
    }
    // total counts a gap at both ends, so one gap is added back to reach the first button. Two
    // buttons of 100 in a box of 256 give a total of 224 and a left of 24, which leaves 24 on the
    // right as well.
    int left = x + width / 2 - total / 2 + gap;
    for (const auto& control : controls) {
        control->set_position(left, y + height - scale.scaled(bottom_margin) - control->height);
        left += control->width + gap;
    }
}

void MessageBox::draw(Renderer& renderer, Rect clip) {
    const Rect area = intersect(rect(), clip);
    renderer.set_draw_color(background_color);
    renderer.fill_rect(area);
    renderer.set_draw_color(frame_color);
    renderer.draw_rect(area);
    if (font) {
        const int margin = scale.scaled(text_margin);
        // Wraps at the same width that fit_size measured with, so the text takes the height
        // reserved for it.
        renderer.draw_wrapped_text({x + margin, y + margin}, *font, text, width - 2 * margin, true);
    }
    Dialog::draw(renderer, clip);
}

#include "ui/message_box.hpp"

#include "platform/renderer.hpp"

#include <algorithm>
#include <utility>

namespace {

constexpr int initial_width = 256;
constexpr int initial_height = 16;
// The text keeps this far from the frame on the left, the right and the top.
constexpr int text_margin = 24;
constexpr int text_to_buttons = 20;
constexpr int button_gap = 8;
constexpr int bottom_margin = 16;
const Color background_color{192, 192, 192};
const Color frame_color{0, 0, 0};

} // namespace

MessageBox::MessageBox(Font* font, std::string text) : font(font), text(std::move(text)) {
    width = initial_width;
    height = initial_height;
}

void MessageBox::fit_size() {
    int button_row = 16;
    int tallest = 8;
    for (const auto& control : controls) {
        button_row += control->width + button_gap;
        tallest = std::max(tallest, control->height);
    }
    width = std::max(width, button_row + 8);
    int text_height = 0;
    if (font) {
        font->wrapped_text_size(text, width - 2 * text_margin, nullptr, &text_height);
    }
    height = text_margin + text_height + text_to_buttons + tallest + bottom_margin;
}

void MessageBox::fit_size(int widest) {
    int longest_paragraph = 0;
    if (font) {
        std::size_t start = 0;
        while (start <= text.size()) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            int paragraph_width = 0;
            font->text_size(text.substr(start, end - start), &paragraph_width, nullptr);
            longest_paragraph = std::max(longest_paragraph, paragraph_width);
            start = end + 1;
        }
    }
    width = std::clamp(longest_paragraph + 2 * text_margin, initial_width,
                       std::max(initial_width, widest));
    fit_size();
}

void MessageBox::layout() {
    needs_layout = false;
    int total = button_gap;
    for (const auto& control : controls) {
        total += control->width + button_gap;
    }
    int left = x + width / 2 - total / 2 + button_gap;
    for (const auto& control : controls) {
        control->set_position(left, y + height - bottom_margin - control->height);
        left += control->width + button_gap;
    }
}

void MessageBox::draw(Renderer& renderer, Rect clip) {
    const Rect area = intersect(rect(), clip);
    renderer.set_draw_color(background_color);
    renderer.fill_rect(area);
    renderer.set_draw_color(frame_color);
    renderer.draw_rect(area);
    if (font) {
        renderer.draw_wrapped_text({x + text_margin, y + text_margin}, *font, text,
                                   width - 2 * text_margin, true);
    }
    Dialog::draw(renderer, clip);
}

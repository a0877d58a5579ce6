// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/progress_box.hpp"

#include "platform/font.hpp"
#include "platform/renderer.hpp"
#include "ui/theme_colors.hpp"

#include <algorithm>

namespace {

// Paints the box in one pass with nothing kept between calls: it measures the lines, derives the
// box from their sizes, then walks y down through text, note and bar. The caller's clock alone
// places the sweeping block. The colours are references into the active theme, so a value changed
// there shows at the next draw.
const Color& box_colour = theme_detail::active.tooltip_background;
const Color& text_colour = theme_detail::active.tooltip_text;
const Color& trough_colour = theme_detail::active.progress_trough;
const Color& bar_colour = theme_detail::active.progress_bar;
constexpr int margin = 12;
constexpr int bar_height = 10;
constexpr int smallest_bar_width = 240;
// One sweep of the block across the bar and back.
constexpr uint32_t sweep_ms = 1600;

int text_width(Font& font, const std::string& text, int* height) {
    int width = 0;
    font.text_size(text, &width, height);
    return width;
}

} // namespace

void draw_progress_box(Renderer& renderer, Font& font, Rect area, const std::string& text,
                       const std::string& note, std::optional<double> share_done,
                       uint32_t time_ms) {
    int text_height = 0;
    int note_height = 0;
    // The measuring also fills text_height and note_height, so it has to come before lines_height.
    // An empty note is not measured and adds no height.
    const int inner_width = std::max({smallest_bar_width, text_width(font, text, &text_height),
                                      note.empty() ? 0 : text_width(font, note, &note_height)});
    const int lines_height = text_height + (note.empty() ? 0 : note_height + margin / 2);
    // The three margins lie above the text, above the bar and below it. With a text 20 high and a
    // note 16 high, lines_height is 42 and the box 88 high.
    const Rect box{area.x + area.width / 2 - inner_width / 2 - margin,
                   area.y + area.height / 2 - (lines_height + bar_height) / 2 - margin,
                   inner_width + 2 * margin, lines_height + bar_height + 3 * margin};
    renderer.set_draw_color(box_colour);
    renderer.fill_rect(box);
    renderer.set_draw_color(text_colour);
    int y = box.y + margin;
    renderer.draw_text({box.x + margin, y}, font, text);
    y += text_height + margin;
    if (!note.empty()) {
        // y already stands a full margin below the text; the note goes back half of it, leaving 6
        // pixels between the lines.
        renderer.draw_text({box.x + margin, y - margin / 2}, font, note);
        y += note_height + margin / 2;
    }

    const Rect trough{box.x + margin, y, inner_width, bar_height};
    renderer.set_draw_color(trough_colour);
    renderer.fill_rect(trough);
    renderer.set_draw_color(bar_colour);
    if (share_done) {
        const double share = std::clamp(*share_done, 0.0, 1.0);
        renderer.fill_rect(
            {trough.x, trough.y, static_cast<int>(trough.width * share), bar_height});
        return;
    }
    const int block = trough.width / 4;
    const uint32_t phase = time_ms % sweep_ms;
    const uint32_t half = sweep_ms / 2;
    // Folds the second half of the sweep back: phases 400 and 1200 both give 400. With a trough of
    // 240 the block is 60 wide and its offset 180 * 400 / 800 = 90.
    const uint32_t along = phase < half ? phase : sweep_ms - phase;
    const int offset =
        static_cast<int>((trough.width - block) * static_cast<int64_t>(along) / half);
    renderer.fill_rect({trough.x + offset, trough.y, block, bar_height});
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/victory_view.hpp"

#include "formats/html_entities.hpp"
#include "formats/text_helpers.hpp"
#include "model/puzzle.hpp"
#include "platform/input_handler.hpp"
#include "platform/renderer.hpp"
#include "platform/video_system.hpp"
#include "views/theme.hpp"
#include "views/view_fonts.hpp"
#include "views/view_manager.hpp"

#include <algorithm>

namespace {

constexpr int gap = 8;
const std::string untitled = "Untitled";

int text_height(Font& font, const std::string& text) {
    int height = 0;
    font.text_size(text, nullptr, &height);
    return height;
}

int text_width(Font& font, const std::string& text) {
    int width = 0;
    font.text_size(text, &width, nullptr);
    return width;
}

void draw_centred(Renderer& renderer, Font& font, const std::string& text, int view_width, int y) {
    if (!text.empty()) {
        renderer.draw_text({view_width / 2 - text_width(font, text) / 2, y}, font, text);
    }
}

} // namespace

VictoryView::VictoryView(ViewManager* manager, Puzzle* puzzle, uint32_t clear_time,
                         uint32_t best_time)
    : View(manager), puzzle(puzzle), clear_time(clear_time), best_time(best_time) {
    preview.puzzle = puzzle;

    // Puzzle sites write non-ASCII text as HTML character references; show it decoded.
    const auto stored_title = puzzle->property("title");
    title = stored_title ? decode_html_entities(*stored_title) : untitled;
    const auto author = puzzle->property("by");
    if (author && !author->empty()) {
        byline = "by " + decode_html_entities(*author);
    }
    // A best time of 0 means none was recorded: the first solve sets the best time but is
    // no record. Either way the best time shown is the one that holds after this solve.
    const bool new_record = best_time != 0 && clear_time < best_time;
    const uint32_t shown_best = best_time == 0 || new_record ? clear_time : best_time;
    times = "Clear time: " + format_time(clear_time, true) + "    " +
            "Best time: " + format_time(shown_best, true);
    if (new_record) {
        times += " (New record!)";
    }

    title_font = load_view_font(*manager, FontFace::bold, theme::title_point_size);
    text_font = load_view_font(*manager, FontFace::regular, theme::medium_point_size);
    back_button = std::make_shared<Button>(text_font.get(), "Back");
    back_button->callback = [this] { request_back(); };
    measure_texts();
}

void VictoryView::measure_texts() {
    title_height = text_height(*title_font, title);
    // An empty byline keeps its line, so the picture does not jump up for anonymous puzzles.
    byline_height = text_height(*text_font, byline);
    times_height = text_height(*text_font, times);
    top = gap + title_height + gap + byline_height + gap;
}

void VictoryView::rescale(int new_width, int new_height) {
    rescale_view_font(*manager, *title_font, theme::title_point_size);
    rescale_view_font(*manager, *text_font, theme::medium_point_size);
    back_button->set_caption(back_button->caption());
    measure_texts();
    resize(new_width, new_height);
}

void VictoryView::request_back() {
    manager->set_action(ViewManager::QUIT_PUZZLE);
}

void VictoryView::resize(int new_width, int new_height) {
    View::resize(new_width, new_height);
    const int available =
        std::max(0, height - (top + back_button->height + times_height + 3 * gap));

    const int grid_width = puzzle->width();
    const int grid_height = puzzle->height();
    int picture_width = 0;
    int picture_height = 0;
    // A grid without rows or columns has no aspect to fit; it gets no picture.
    if (grid_width > 0 && grid_height > 0) {
        if (width / grid_width > available / grid_height) {
            picture_width = grid_width * available / grid_height;
            picture_height = available;
        } else {
            picture_width = width;
            picture_height = grid_height * width / grid_width;
        }
    }
    preview.set_position(width / 2 - picture_width / 2, top);
    preview.set_size(picture_width, picture_height);

    back_button->set_position(width / 2 - back_button->width / 2,
                              top + gap + picture_height + times_height + gap);
}

void VictoryView::update(uint32_t elapsed_ms, InputHandler& input) {
    // Focus first, so that the button takes Return and keypad Enter in this same frame.
    if (input.key_pressed(KEY_TAB) || input.key_pressed(KEY_RETURN) ||
        input.key_pressed(KEY_KP_ENTER)) {
        back_button->focus();
    }
    preview.update(elapsed_ms, input);
    back_button->update(elapsed_ms, input);
    if (input.key_pressed(KEY_ESCAPE)) {
        request_back();
    }
}

void VictoryView::draw(Renderer& renderer) {
    renderer.set_draw_color(background);
    renderer.fill_rect({0, 0, width, height});

    renderer.set_draw_color(theme::text);
    int y = gap;
    draw_centred(renderer, *title_font, title, width, y);
    y += title_height + gap;
    draw_centred(renderer, *text_font, byline, width, y);

    preview.draw(renderer);
    renderer.set_draw_color(theme::text);
    renderer.draw_rect(preview.rect());

    draw_centred(renderer, *text_font, times, width, top + preview.height + gap);
    back_button->draw(renderer);
}

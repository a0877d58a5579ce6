// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/victory_view.hpp"

#include "formats/html_entities.hpp"
#include "formats/shown_title.hpp"
#include "formats/text_helpers.hpp"
#include "model/puzzle.hpp"
#include "platform/input_handler.hpp"
#include "platform/renderer.hpp"
#include "platform/video_system.hpp"
#include "text/translate.hpp"
#include "views/theme.hpp"
#include "views/view_fonts.hpp"
#include "views/view_manager.hpp"

#include <algorithm>

namespace {

// Builds the texts and buttons of the screen once and places them from measured heights. The
// constructor loads the fonts and measures, resize turns the window size into picture and button
// positions, and draw uses the stored results, so a resize has to come before the first draw. The
// heights and top from measure_texts feed both resize and draw. The buttons and Escape only queue
// a request at the manager, which changes the view stack later, in its own update.
constexpr int gap = 8;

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

// Empty text is skipped, as with the byline of a puzzle that names no author.
void draw_centred(Renderer& renderer, Font& font, const std::string& text, int view_width, int y) {
    if (!text.empty()) {
        renderer.draw_text({view_width / 2 - text_width(font, text) / 2, y}, font, text);
    }
}

} // namespace

VictoryView::VictoryView(ViewManager* manager, Puzzle* puzzle, uint32_t clear_time,
                         uint32_t best_time, std::string puzzle_path, std::string next_puzzle)
    : View(manager), puzzle(puzzle), clear_time(clear_time), best_time(best_time),
      puzzle_path(std::move(puzzle_path)), next_puzzle(std::move(next_puzzle)) {
    preview.puzzle = puzzle;

    // Here this-> matters: the parameter of the same name has already been moved from.
    title = shown_title(puzzle->property("title").value_or(""), this->puzzle_path);
    const auto author = puzzle->property("by");
    if (author && !author->empty()) {
        // TRANSLATORS: the author of the solved puzzle on the victory screen.
        byline = fill_in(tr("by {0}"), {decode_html_entities(*author)});
    }
    // A best time of 0 means none was recorded: the first solve sets the best time but is
    // no record. Either way the best time shown is the one that holds after this solve.
    const bool new_record = best_time != 0 && clear_time < best_time;
    // With a clear time of 90, a best time of 0 shows 90 without a record, 100 shows 90 as a
    // record, and 80 stays 80. An equal time is no record.
    const uint32_t shown_best = best_time == 0 || new_record ? clear_time : best_time;
    const std::string clear = format_time(clear_time, true);
    const std::string best = format_time(shown_best, true);
    times = new_record
                ? fill_in(tr("Clear time: {0}    Best time: {1} (New record!)"), {clear, best})
                : fill_in(tr("Clear time: {0}    Best time: {1}"), {clear, best});

    title_font = load_view_font(*manager, FontFace::bold, theme::title_point_size);
    text_font = load_view_font(*manager, FontFace::regular, theme::medium_point_size);
    // The buttons borrow text_font, so it is loaded first; being declared before them, it is also
    // destroyed after them.
    back_button = std::make_shared<Button>(
        text_font.get(), this->puzzle_path.empty() ? tr("Back") : tr("Back to folder"));
    back_button->callback = [this] { request_back(); };
    if (!this->puzzle_path.empty() && !this->next_puzzle.empty()) {
        next_button = std::make_shared<Button>(text_font.get(), tr("Next puzzle"));
        next_button->callback = [this] { request_next(); };
    }
    // Needs the fonts and all the texts. The layout itself waits for resize, as width and height
    // are still 0.
    measure_texts();
}

// The order is also the one on screen, left to right. The back button is always there, so the row
// is never empty, which the remainder and front() in update rely on.
std::vector<Button*> VictoryView::buttons() const {
    std::vector<Button*> in_order;
    if (next_button) {
        in_order.push_back(next_button.get());
    }
    in_order.push_back(back_button.get());
    return in_order;
}

void VictoryView::measure_texts() {
    title_height = text_height(*title_font, title);
    // An empty byline keeps its line, so the picture does not jump up for anonymous puzzles.
    byline_height = text_height(*text_font, byline);
    times_height = text_height(*text_font, times);
    top = gap + title_height + gap + byline_height + gap;
}

// The order matters: fonts first, then captions and text heights at the new font size, and last
// resize, which lays out from those heights.
void VictoryView::rescale(int new_width, int new_height) {
    rescale_view_font(*manager, *title_font, theme::title_point_size);
    rescale_view_font(*manager, *text_font, theme::medium_point_size);
    for (Button* button : buttons()) {
        button->set_caption(button->caption());
    }
    measure_texts();
    resize(new_width, new_height);
}

void VictoryView::request_back() {
    if (puzzle_path.empty()) {
        manager->set_action(ViewManager::QUIT_PUZZLE);
    } else {
        // The solved file goes along so that the browser can open its folder and select it.
        manager->set_action(ViewManager::BACK_TO_FOLDER, puzzle_path);
    }
}

void VictoryView::request_next() {
    manager->set_action(ViewManager::NEXT_PUZZLE, next_puzzle);
}

// The buttons side by side, centred.
void VictoryView::lay_out_buttons(int top_of_buttons) {
    const std::vector<Button*> row = buttons();
    const int gap = manager->ui_scale().scaled(button_gap);
    // Starting at minus one gap leaves gaps only between buttons: widths 100 and 60 with gap 16
    // give -16 + 116 + 76 = 176.
    int row_width = -gap;
    for (const Button* button : row) {
        row_width += button->width + gap;
    }
    int x = width / 2 - row_width / 2;
    for (Button* button : row) {
        button->set_position(x, top_of_buttons);
        x += button->width + gap;
    }
}

void VictoryView::resize(int new_width, int new_height) {
    View::resize(new_width, new_height);
    // The three gaps lie above the times, above the buttons and below them. Height 600, top 74,
    // button 30 and times 20 leave 600 - 148 = 452; a window too low gives 0, not a negative
    // height.
    const int available =
        std::max(0, height - (top + back_button->height + times_height + 3 * gap));

    const int grid_width = puzzle->width();
    const int grid_height = puzzle->height();
    int picture_width = 0;
    int picture_height = 0;
    // A grid without rows or columns has no aspect to fit; it gets no picture.
    if (grid_width > 0 && grid_height > 0) {
        // Compares whole pixels per cell to find the tighter side. With 800 by 452 free, a 20 by
        // 10 grid has 40 against 45, so width decides and the picture is 800 by 400.
        if (width / grid_width > available / grid_height) {
            // Multiplying before dividing keeps the fraction: 30 * 100 / 40 is 75, while 30 * (100
            // / 40) would be 60.
            picture_width = grid_width * available / grid_height;
            picture_height = available;
        } else {
            picture_width = width;
            picture_height = grid_height * width / grid_width;
        }
    }
    preview.set_position(width / 2 - picture_width / 2, top);
    preview.set_size(picture_width, picture_height);

    // Leaves room for the times, which draw puts one gap below the picture.
    lay_out_buttons(top + gap + picture_height + times_height + gap);
}

void VictoryView::update(uint32_t elapsed_ms, InputHandler& input) {
    // Focus first, so that a button takes Return and keypad Enter in this same frame: the
    // first button ("Next puzzle" when there is one) unless one has the focus already. Tab
    // goes on to the next button.
    const std::vector<Button*> row = buttons();
    const auto focused = std::find_if(row.begin(), row.end(),
                                      [](const Button* button) { return button->has_focus(); });
    // The arrow keys (and so a pad's D-pad) step along the row as well.
    const bool left = input.key_pressed(KEY_LEFT) || input.key_pressed(KEY_KP_4);
    const bool right = input.key_pressed(KEY_RIGHT) || input.key_pressed(KEY_KP_6);
    if (input.key_pressed(KEY_TAB) || left || right) {
        const bool backwards = left || input.key_pressed_with(KEY_TAB, MODIFIER_SHIFT);
        std::size_t index = 0;
        if (focused != row.end()) {
            const std::size_t at = static_cast<std::size_t>(focused - row.begin());
            (*focused)->unfocus();
            // Adding size - 1 steps back without the unsigned index going below zero: from 0 in a
            // row of two, (0 + 1) % 2 is 1. A single button gets the focus back.
            index = (at + (backwards ? row.size() - 1 : 1)) % row.size();
        }
        row[index]->focus();
    } else if (focused == row.end() &&
               (input.key_pressed(KEY_RETURN) || input.key_pressed(KEY_KP_ENTER))) {
        row.front()->focus();
    }
    preview.update(elapsed_ms, input);
    for (Button* button : row) {
        button->update(elapsed_ms, input);
    }
    if (input.key_pressed(KEY_ESCAPE)) {
        request_back();
    }
}

void VictoryView::draw(Renderer& renderer) {
    renderer.set_draw_color(background);
    renderer.fill_rect({0, 0, width, height});

    renderer.set_draw_color(theme::text);
    // These steps mirror the sum for top in measure_texts; change both together, or the byline and
    // picture drift apart.
    int y = gap;
    draw_centred(renderer, *title_font, title, width, y);
    y += title_height + gap;
    draw_centred(renderer, *text_font, byline, width, y);

    preview.draw(renderer);
    // Set again because the preview has drawn with the same renderer in between.
    renderer.set_draw_color(theme::text);
    renderer.draw_rect(preview.rect());

    draw_centred(renderer, *text_font, times, width, top + preview.height + gap);
    for (Button* button : buttons()) {
        button->draw(renderer);
    }
}

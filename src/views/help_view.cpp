// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/help_view.hpp"

#include "platform/input_handler.hpp"
#include "platform/renderer.hpp"
#include "text/translate.hpp"
#include "ui/button.hpp"
#include "ui/scrolling_panel.hpp"
#include "views/help_panel.hpp"
#include "views/theme.hpp"
#include "views/titled_box.hpp"
#include "views/view_fonts.hpp"
#include "views/view_manager.hpp"

#include <algorithm>

namespace {

// Shows the help page in a centred box with a scrolling text area and a close button. The
// constructor creates the fonts and controls, size_controls measures what depends on scale and
// font, and resize uses those measures to lay out the text and place everything. update turns keys
// and wheel into pending scroll and then lets the scroller act on it.
constexpr int heading_point_size = 20;
constexpr int window_margin = 16;
// At scale 1.
constexpr int box_padding = 16;
constexpr int page_gap = 12;
constexpr int button_width = 150;
// One notch of the wheel scrolls by this many pixels.
constexpr int wheel_step = 96;
const char* const title = tr_noop("Help");

} // namespace

HelpView::HelpView(ViewManager* manager) : View(manager) {
    title_font = load_view_font(*manager, FontFace::bold, theme::title_point_size);
    heading_font = load_view_font(*manager, FontFace::bold, heading_point_size);
    key_font = load_view_font(*manager, FontFace::bold, theme::list_point_size);
    text_font = load_view_font(*manager, FontFace::regular, theme::list_point_size);
    button_font = load_view_font(*manager, FontFace::regular, theme::medium_point_size);

    // The panel keeps plain pointers to fonts this view owns, so rescale changes the Font objects
    // in place instead of replacing them.
    text = std::make_shared<HelpPanel>(heading_font.get(), key_font.get(), text_font.get());
    scroller = std::make_shared<ScrollingPanel>();
    scroller->set_content(text);
    close_button = std::make_shared<Button>(button_font.get(), tr("Close"));
    close_button->callback = [manager] { manager->set_action(ViewManager::CLOSE_VIEW); };
    close_button->focus();
    size_controls();
}

// Has to run after the fonts change and before resize, which builds the box from title_height and
// the button's size.
void HelpView::size_controls() {
    const UiScale scale = manager->ui_scale();
    title_font->text_size(tr(title), nullptr, &title_height);
    scroller->set_scale(scale);
    close_button->set_caption(close_button->caption());
    close_button->set_size(scale.scaled(button_width), close_button->height);
}

void HelpView::rescale(int new_width, int new_height) {
    rescale_view_font(*manager, *title_font, theme::title_point_size);
    rescale_view_font(*manager, *heading_font, heading_point_size);
    rescale_view_font(*manager, *key_font, theme::list_point_size);
    rescale_view_font(*manager, *text_font, theme::list_point_size);
    rescale_view_font(*manager, *button_font, theme::medium_point_size);
    // The same share of the page stays scrolled past.
    const int scrolled = scroller->y - text->y;
    const int old_page_height = std::max(1, text->height);
    size_controls();
    resize(new_width, new_height);
    // With 300 pixels scrolled on a page of 1200, a new height of 1800 moves the text up by 300 *
    // 1800 / 1200 = 450.
    text->move_by(0, -(scrolled * text->height / old_page_height));
    scroller->set_size(scroller->width, scroller->height);
}

HelpView::~HelpView() = default;

void HelpView::update(uint32_t elapsed_ms, InputHandler& input) {
    if (input.key_pressed(KEY_ESCAPE) || input.key_pressed(KEY_F1)) {
        manager->set_action(ViewManager::CLOSE_VIEW);
    }
    // True only in the frame in which the gamepad's section comes or goes. The new layout starts
    // at the top of the page again.
    if (text->show_gamepad(input.pad_count() > 0)) {
        resize(width, height);
    }
    if (const int wheel = input.wheel_y(); wheel != 0) {
        scroller->pending_scroll += wheel * manager->ui_scale().scaled(wheel_step);
    }
    // The arrow keys and the pad's D-pad scroll too, a third of a wheel step a press.
    if (const int lines = input.key_press_count(KEY_UP) - input.key_press_count(KEY_DOWN)) {
        // Multiplied before dividing: at scale 1 one press gives 96 / 3 = 32 pixels. Up and down
        // presses in the same frame cancel out.
        scroller->pending_scroll += lines * manager->ui_scale().scaled(wheel_step) / 3;
    }
    scroller->update(elapsed_ms, input);
    close_button->update(elapsed_ms, input);
}

void HelpView::draw(Renderer& renderer) {
    draw_titled_box(renderer, frame, *title_font, tr(title),
                    manager->ui_scale().scaled(box_padding));
    scroller->draw(renderer);
    close_button->draw(renderer);
}

void HelpView::resize(int new_width, int new_height) {
    View::resize(new_width, new_height);
    const UiScale scale = manager->ui_scale();
    const int padding = scale.scaled(box_padding);
    const int gap = scale.scaled(page_gap);
    const int box_width = std::max(
        0, std::min(scale.scaled(widest_box), new_width - 2 * scale.scaled(window_margin)));
    const int inner_width = std::max(1, box_width - 2 * padding);
    // Everything in the box but the page itself; what the window has left beyond this and the
    // margins is the most the page may take.
    const int fixed_height = padding + title_height + gap + gap + close_button->height + padding;
    const int available = std::max(0, new_height - 2 * scale.scaled(window_margin) - fixed_height);

    text->lay_out(inner_width);
    // Too tall means a scroll bar, so the text is wrapped again, narrower by the bar and half a
    // gap.
    if (text->height > available) {
        text->lay_out(std::max(1, inner_width - scroller->bar_thickness() - gap / 2));
    }
    const int page_height = std::min(text->height, available);
    const int box_height = fixed_height + page_height;
    frame = {new_width / 2 - box_width / 2, new_height / 2 - box_height / 2, box_width, box_height};

    const Point page_corner{frame.x + padding, frame.y + padding + title_height + gap};
    // Scroller and text share a corner, which means scrolled to the top. The scroller keeps the
    // full inner width, so the bar fits beside the narrowed text.
    scroller->set_position(page_corner.x, page_corner.y);
    text->set_position(page_corner.x, page_corner.y);
    scroller->set_size(inner_width, page_height);
    close_button->set_position(frame.x + frame.width / 2 - close_button->width / 2,
                               page_corner.y + page_height + gap);
}

uint32_t HelpView::next_tick_ms() const {
    return scroller->next_tick_ms();
}

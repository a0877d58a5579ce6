// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/message_box_view.hpp"

#include "platform/input_handler.hpp"
#include "platform/renderer.hpp"
#include "platform/video_system.hpp"
#include "text/translate.hpp"
#include "ui/button.hpp"
#include "views/theme.hpp"
#include "views/view_fonts.hpp"
#include "views/view_manager.hpp"

#include <utility>
#include <vector>

namespace {

// Shows one message with up to three buttons and passes the player's choice on through the
// callbacks given at construction. The constructor picks the buttons and the Escape callback from
// the kind, then calls resize to fit and centre the box. After that, update and draw mostly hand
// over to the box, while rescale adapts the font, the box and its buttons to the new scale before
// laying everything out again.
constexpr int message_point_size = theme::medium_point_size;

std::unique_ptr<Font> load_message_font(ViewManager& manager) {
    return load_view_font(manager, FontFace::regular, message_point_size);
}

} // namespace

MessageBoxView::MessageBoxView(ViewManager* manager, const std::string& message, DialogKind kind,
                               std::function<void()> first, std::function<void()> second,
                               std::function<void()> third)
    : View(manager), font(load_message_font(*manager)), box(font.get(), message) {
    box.set_scale(manager->ui_scale());
    std::vector<std::shared_ptr<Button>> buttons;
    switch (kind) {
    case DialogKind::OKAY:
        // Copied before the button takes the callback by move; the other way round, Escape could
        // be left with an emptied function.
        escape_callback = first;
        buttons.push_back(make_button(tr("Okay"), std::move(first)));
        break;
    case DialogKind::YES_NO:
        escape_callback = second;
        buttons.push_back(make_button(tr("Yes"), std::move(first)));
        buttons.push_back(make_button(tr("No"), std::move(second)));
        break;
    case DialogKind::YES_NO_CANCEL:
        escape_callback = third;
        buttons.push_back(make_button(tr("Yes"), std::move(first)));
        buttons.push_back(make_button(tr("No"), std::move(second)));
        buttons.push_back(make_button(tr("Cancel"), std::move(third)));
        break;
    default:
        break;
    }
    // A kind without buttons leaves the list empty, and back() on an empty vector is undefined.
    if (!buttons.empty()) {
        buttons.back()->focus();
    }
    for (auto& button : buttons) {
        box.add(button);
    }
    resize(width, height);
}

std::shared_ptr<Button> MessageBoxView::make_button(const char* caption,
                                                    std::function<void()> callback) {
    auto button = std::make_shared<Button>(font.get(), caption);
    button->set_size(manager->ui_scale().scaled(button_width), button->height);
    button->callback = std::move(callback);
    return button;
}

void MessageBoxView::update(uint32_t elapsed_ms, InputHandler& input) {
    // The test for a callback matters because calling an empty std::function throws.
    if (input.key_pressed(KEY_ESCAPE) && escape_callback) {
        escape_callback();
    }
    box.update(elapsed_ms, input);
}

void MessageBoxView::draw(Renderer& renderer) {
    box.draw(renderer);
}

void MessageBoxView::rescale(int new_width, int new_height) {
    rescale_view_font(*manager, *font, message_point_size);
    box.set_scale(manager->ui_scale());
    for (const auto& control : box.children()) {
        if (auto* button = dynamic_cast<Button*>(control.get())) {
            button->set_caption(button->caption());
            button->set_size(manager->ui_scale().scaled(button_width), button->height);
        }
    }
    resize(new_width, new_height);
}

void MessageBoxView::resize(int new_width, int new_height) {
    View::resize(new_width, new_height);
    // The box is fitted first, since centring reads its final size. In a window 900 wide fit_size
    // gets 600; a box that ends up 500 wide is then placed at 450 - 250 = 200.
    box.fit_size(new_width * 2 / 3);
    box.set_position(new_width / 2 - box.width / 2, new_height / 2 - box.height / 2);
    box.layout();
}

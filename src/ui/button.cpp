// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/button.hpp"

#include "platform/input_handler.hpp"
#include "platform/renderer.hpp"
#include "ui/theme_colors.hpp"

#include <utility>

namespace {

// Keeps the hover, pressed and focus state of a text button in update and paints from that state
// in draw. Mouse and keyboard share the pressed flag, and both end in activate. set_caption
// measures the text and sizes the button to it; draw reuses the measured width to centre the text,
// even when an owner has changed the button's width since.
constexpr int caption_margin = 8;
// References, so that each draw reads the colours from the active theme instead of from a copy
// made at start-up.
const Color& background_color = theme_detail::active.button_background;
const Color& border_color = theme_detail::active.button_border;
const Color& pressed_text_color = theme_detail::active.button_pressed_text;
const Color& hovered_text_color = theme_detail::active.button_hovered_text;
const Color& focused_text_color = theme_detail::active.button_focused_text;
const Color& normal_text_color = theme_detail::active.button_text;

} // namespace

Button::Button(Font* font, std::string text) : font(font) {
    set_caption(std::move(text));
}

void Button::set_caption(std::string caption) {
    text = std::move(caption);
    text_width = 0;
    int text_height = 0;
    if (font) {
        font->text_size(text, &text_width, &text_height);
    }
    width = text_width + 2 * caption_margin;
    height = text_height + 2 * caption_margin;
}

void Button::activate() {
    if (callback) {
        callback();
    }
}

void Button::update(uint32_t, InputHandler& input, Rect clip) {
    const Point mouse = input.mouse_position();
    // The clip counts too: a part of the button that is cut off from view does not react to the
    // pointer.
    hovered = contains(rect(), mouse) && contains(clip, mouse);

    if (input.mouse_released(MOUSE_LEFT)) {
        // Decided before pressed is cleared, and pressed is cleared before the callback runs, so
        // the callback sees the button released. A release elsewhere only disarms it.
        const bool activates = pressed && hovered;
        pressed = false;
        if (activates) {
            activate();
        }
    }

    if (input.mouse_pressed(MOUSE_LEFT)) {
        if (hovered) {
            focus();
            pressed = true;
        } else {
            unfocus();
        }
    }

    if (!has_focus()) {
        return;
    }
    if (input.key_pressed(KEY_RETURN) || input.key_pressed(KEY_KP_ENTER)) {
        pressed = false;
        activate();
    } else if (pressed && input.key_released(KEY_SPACE)) {
        // Reached only when the button was armed before; letting go of Space on an unarmed button
        // does nothing.
        pressed = false;
        activate();
    } else if (input.key_pressed(KEY_SPACE)) {
        pressed = true;
    }
}

void Button::draw_frame(Renderer& renderer) {
    renderer.set_draw_color(background_color);
    renderer.fill_rect(rect());
    if (focused || hovered) {
        renderer.set_draw_color(border_color);
        renderer.draw_rect(rect());
    }
    if (focused) {
        renderer.set_draw_color(border_color);
        renderer.draw_dotted_rect({x + 4, y + 4, width - 8, height - 8});
    }
}

void Button::draw(Renderer& renderer, Rect clip) {
    // Clipped to the button as well, so a caption wider than the button is cut at its edge.
    renderer.set_clip_rect(intersect(clip, rect()));
    draw_frame(renderer);
    if (font) {
        Color text_color = normal_text_color;
        if (pressed) {
            text_color = pressed_text_color;
        } else if (hovered) {
            text_color = hovered_text_color;
        } else if (focused) {
            text_color = focused_text_color;
        }
        // For a text 40 wide the button starts out 56 wide and the text begins at x + 28 - 20 = x
        // + 8, the margin; widened to 100, it begins at x + 30.
        Point position{x + width / 2 - text_width / 2, y + caption_margin};
        if (pressed) {
            position.x += 1;
            position.y += 1;
        }
        renderer.set_draw_color(text_color);
        renderer.draw_text(position, *font, text);
    }
    renderer.clear_clip_rect();
}

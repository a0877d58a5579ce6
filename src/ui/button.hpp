// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/control.hpp"

#include <functional>
#include <string>

class Font;

// A clickable text button. A mouse click activates on release over the button; with focus,
// Space arms it and activates on release, Return and keypad Enter activate at once.
class Button : public Control {
public:
    using UIPanel::draw;
    using UIPanel::update;

    // No font and no caption, 0 x 0: lets owners hold buttons by value and assign later.
    Button() = default;
    // Sized to the caption plus 8 pixels on every side; 16 x 16 without a font.
    Button(Font* font, std::string text);

    void update(uint32_t elapsed_ms, InputHandler& input, Rect clip) override;
    void draw(Renderer& renderer, Rect clip) override;
    bool can_focus() const override { return true; }

    bool is_pressed() const { return pressed; }
    bool is_hovered() const { return hovered; }
    const std::string& caption() const { return text; }
    // How wide the caption is drawn, to tell whether it fits inside the button.
    int caption_width() const { return text_width; }
    // Replaces the caption and sizes the button to it, keeping its position.
    void set_caption(std::string caption);

    // Invoked on activation, from inside update; assigning replaces the previous one.
    std::function<void()> callback;

protected:
    // Background, border and focus mark, shared with the image button.
    void draw_frame(Renderer& renderer);
    void activate();

    bool pressed = false;
    bool hovered = false;
    Font* font = nullptr;
    std::string text;
    int text_width = 0;
};

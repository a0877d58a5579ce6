// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/control.hpp"

#include <string>

class Font;

// A one-line label centred horizontally in its rectangle; takes no focus.
class StaticText : public Control {
public:
    using UIPanel::draw;
    using UIPanel::update;

    // Sized exactly to the text; 0 x 0 without a font.
    StaticText(Font* font, std::string text);

    void update(uint32_t, InputHandler&, Rect) override {}
    void draw(Renderer& renderer, Rect clip) override;

    const std::string& text() const { return label; }

private:
    Font* font = nullptr;
    std::string label;
    int text_width = 0;
};

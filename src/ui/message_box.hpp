// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/dialog.hpp"
#include "ui/ui_scale.hpp"

#include <string>

class Font;

// A framed message wrapped to the box width above a centred row of buttons. The owner adds
// the buttons, calls fit_size, then positions the box; the arrow keys move the focus.
class MessageBox : public Dialog {
public:
    using UIPanel::draw;
    using UIPanel::update;

    MessageBox(Font* font, std::string text);

    // Multiplies the margins and the first size by the display scale, and takes that size
    // again: fit_size follows.
    void set_scale(UiScale new_scale);

    // Grows the box to hold the button row and sizes its height for the wrapped message.
    void fit_size();
    // As fit_size, after setting the width to what the longest paragraph needs on one line,
    // but at most widest (and at least the width of a new box): a long message then wraps
    // into a few wide lines rather than a narrow column.
    void fit_size(int widest);
    void layout() override;
    bool uses_arrow_keys() const override { return true; }
    void draw(Renderer& renderer, Rect clip) override;

    const std::string& message() const { return text; }

private:
    Font* font = nullptr;
    std::string text;
    UiScale scale;
};

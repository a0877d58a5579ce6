// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/control.hpp"

#include <cstddef>
#include <string>

class Font;

// A single-line editable text field with a blinking caret, mouse and keyboard selection and
// horizontal scrolling. Offsets are byte offsets into the UTF-8 text, but the caret, the
// selection keys and deletion always step over whole characters, so a multi-byte
// character is never split.
class TextBox : public Control {
public:
    using UIPanel::draw;
    using UIPanel::update;

    // Empty; sized to "Sample text" plus an 8-pixel margin on every side (16 x 16 without a
    // font).
    explicit TextBox(Font* font);

    // Takes the height for the font's current size, after the font was resized; the width,
    // the text and the caret stay.
    void fit_height_to_font();

    void update(uint32_t elapsed_ms, InputHandler& input, Rect clip) override;
    // The caret's next blink while focused.
    uint32_t next_tick_ms() const override;
    void draw(Renderer& renderer, Rect clip) override;
    bool can_focus() const override { return true; }

    const std::string& text() const { return content; }
    // Replaces the text; caret, scroll and selection go back to the start.
    void set_text(std::string text);
    // Typing then enters only the digits 0 to 9 and ignores every other character.
    void set_digits_only(bool digits) { digits_only = digits; }

    std::size_t caret_position() const { return caret; }
    std::size_t scroll_offset() const { return scroll; }
    std::size_t selection_begin() const { return selection_start; }
    std::size_t selection_size() const { return selection_length; }
    bool caret_shown() const { return caret_visible; }

private:
    int width_of(std::size_t from, std::size_t to) const;
    int x_of(std::size_t offset) const;
    std::size_t offset_at(int pixel_x) const;
    void select_all();
    void erase_selection();
    void update_mouse(InputHandler& input, Rect clip);
    void update_blink(uint32_t elapsed_ms);
    void update_editing(InputHandler& input);
    void update_caret_keys(InputHandler& input);
    void update_scroll();

    Font* font = nullptr;
    bool digits_only = false;
    std::string content;
    std::size_t caret = 0;
    std::size_t scroll = 0;
    std::size_t selection_start = 0;
    std::size_t selection_length = 0;
    bool dragging = false;
    std::size_t drag_origin = 0;
    bool caret_visible = true;
    uint32_t blink_ms = 0;
};

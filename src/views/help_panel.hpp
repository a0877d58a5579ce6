// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/ui_panel.hpp"

#include <string>
#include <vector>

class Font;
struct HelpSection;

// The text of the help page, laid out for a given width: headings, paragraphs, and lines
// with the key or gesture on the left and what it does on the right.
class HelpPanel : public UIPanel {
public:
    using UIPanel::draw;
    using UIPanel::update;

    HelpPanel(Font* heading_font, Font* key_font, Font* text_font);

    // Wraps the text to the width and takes the height it needs.
    void lay_out(int new_width);
    // Whether the gamepad's section is on the page; true when that changed, and the page
    // needs laying out again.
    bool show_gamepad(bool shown);

    void update(uint32_t elapsed_ms, InputHandler& input, Rect clip) override;
    void draw(Renderer& renderer, Rect clip) override;

    // Every text of the page in the order drawn, for tests and readers.
    std::vector<std::string> texts() const;

private:
    struct Piece {
        Font* font;
        std::string text;
        // Relative to the panel's corner; width is the wrap width.
        Rect area;
    };

    std::vector<Piece> lay_out_section(const HelpSection& section, int width, int key_column) const;

    Font* heading_font;
    Font* key_font;
    Font* text_font;
    std::vector<Piece> pieces;
    bool gamepad_shown = false;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/color.hpp"
#include "model/color_symbols.hpp"
#include "ui/ui_panel.hpp"
#include "ui/ui_scale.hpp"

#include <cstddef>
#include <functional>
#include <vector>

class ColorPalette;
class Font;

// The puzzle's colours as swatches in rows as wide as the panel allows; the user picks the
// drawing colour with the mouse or the keyboard. The selected swatch is drawn larger inside a
// double ring, and the first nine carry the digit key that selects them.
class PalettePanel : public UIPanel {
public:
    using UIPanel::draw;
    using UIPanel::update;

    // At scale 1; set_scale multiplies them.
    static constexpr int base_swatch_side = 32;
    static constexpr int base_swatch_gap = 8;
    // How far the enlarged swatch and its rings reach past an ordinary swatch on every side.
    static constexpr int base_ring_reach = 7;
    static constexpr int keyed_swatches = 9;

    // Every entry but the one named "background" becomes a swatch, in palette order. The
    // selection index is kept.
    void set_palette(const ColorPalette& palette);
    // Sets the width and the height that the swatch rows need.
    void set_width(int new_width);
    // The font of the key digits (not owned); none draws no digits.
    void set_label_font(Font* font) { label_font = font; }
    void set_scale(UiScale new_scale);

    void update(uint32_t elapsed_ms, InputHandler& input, Rect clip) override;
    void draw(Renderer& renderer, Rect clip) override;

    // colours[selected], or nullptr while there is no swatch to select (a palette of only
    // the background, or a selection left beyond a shorter new palette).
    const Color* selected_color() const;
    std::size_t selected_index() const { return selected; }
    const std::vector<Color>& swatches() const { return colours; }
    // The swatch under a window point; the palette must not be empty.
    std::size_t swatch_at(int px, int py) const;
    // Where swatch i is drawn when it is not selected.
    Rect swatch_rect(std::size_t i) const;

    // Selects a swatch without calling on_select.
    void set_selected(std::size_t index) { selected = index; }
    // Whether the keys pick colours: not while a text field beside the panel has the caret,
    // whose digits, Home and End they are.
    void set_takes_keys(bool takes) { takes_keys = takes; }
    // Whether Home and End step through the colours; beside a puzzle grid they move its
    // cursor instead, and Alt and the digits are left to pick colours.
    void set_home_end_pick(bool pick) { home_end_pick = pick; }

    // The colour-blind aid: each swatch shows its colour's symbol.
    void set_symbols_shown(bool on) { symbols_shown = on; }

    std::function<void()> on_select;
    // A double click on a swatch, after it was selected.
    std::function<void()> on_double_click;

private:
    int swatch_side() const { return scale.scaled(base_swatch_side); }
    int swatch_pitch() const { return swatch_side() + scale.scaled(base_swatch_gap); }
    int ring_reach() const { return scale.scaled(base_ring_reach); }
    int columns() const;
    void recompute_offset();
    void select(std::size_t index);
    void draw_selected(Renderer& renderer, Rect swatch, Color colour) const;
    void draw_key_label(Renderer& renderer, Rect swatch, std::size_t i) const;

    void draw_symbol(Renderer& renderer, Rect swatch, Color colour) const;

    std::vector<Color> colours;
    ColorSymbols symbols;
    bool symbols_shown = false;
    std::size_t selected = 0;
    int offset = 0;
    bool takes_keys = true;
    bool home_end_pick = true;
    Font* label_font = nullptr;
    UiScale scale;
};

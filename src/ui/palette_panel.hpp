#pragma once

#include "model/color.hpp"
#include "ui/ui_panel.hpp"

#include <cstddef>
#include <functional>
#include <vector>

class ColorPalette;

// The puzzle's colours as 32 x 32 swatches on a 36-pixel pitch, in rows as wide as the panel
// allows; the user picks the drawing colour with the mouse or the keyboard.
class PalettePanel : public UIPanel {
public:
    using UIPanel::draw;
    using UIPanel::update;

    static constexpr int swatch_side = 32;
    static constexpr int swatch_pitch = 36;

    // Every entry but the one named "background" becomes a swatch, in palette order. The
    // selection index is kept.
    void set_palette(const ColorPalette& palette);
    // Sets the width and the height that the swatch rows need.
    void set_width(int new_width);

    void update(uint32_t elapsed_ms, InputHandler& input, Rect clip) override;
    void draw(Renderer& renderer, Rect clip) override;

    // colours[selected], or nullptr while there is no swatch to select (a palette of only
    // the background, or a selection left beyond a shorter new palette).
    const Color* selected_color() const;
    std::size_t selected_index() const { return selected; }
    const std::vector<Color>& swatches() const { return colours; }
    // The swatch under a window point; the palette must not be empty.
    std::size_t swatch_at(int px, int py) const;

    // Selects a swatch without calling on_select.
    void set_selected(std::size_t index) { selected = index; }

    std::function<void()> on_select;
    // A double click on a swatch, after it was selected.
    std::function<void()> on_double_click;

private:
    int columns() const { return (width + 4) / swatch_pitch; }
    void recompute_offset();
    void select(std::size_t index);

    std::vector<Color> colours;
    Color background;
    std::size_t selected = 0;
    int offset = 0;
};

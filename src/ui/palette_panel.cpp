// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/palette_panel.hpp"

#include "model/color_palette.hpp"
#include "platform/font.hpp"
#include "platform/input_handler.hpp"
#include "platform/renderer.hpp"
#include "ui/color_symbol_drawing.hpp"
#include "ui/puzzle_keymap.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Shows a palette as a grid of swatches with one selected, and turns clicks and keys into a new
// selection. The grid follows from the width and the scale: columns gives the swatches in a row,
// recompute_offset centres the rows, and swatch_rect and swatch_at convert between index and
// position with the same pitch and offset. Changes made by update pass through select, which
// notifies the owner. The height is worked out in set_width alone, so a palette that fills a
// different number of rows needs set_width after set_palette.
constexpr Color outline_black{0, 0, 0};
constexpr Color ring_white{255, 255, 255};
// The selected swatch grows by this much on every side; its rings follow outside it.
constexpr int base_growth = 3;
constexpr int base_ring_width = 2;

// Undoes the sRGB encoding of a channel from 0 to 255, giving 0 to 1. Luminance has to be summed
// from linear values; the dark end uses the straight part of the curve.
double linear_channel(int value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double relative_luminance(Color c) {
    return 0.2126 * linear_channel(c.r) + 0.7152 * linear_channel(c.g) +
           0.0722 * linear_channel(c.b);
}

// Black or white, whichever stands out more on the colour.
Color label_colour_on(Color colour) {
    const double luminance = relative_luminance(colour);
    // Contrast ratios against black and white; the 0.05 also keeps the divisor above zero. A grey
    // of 128 has a luminance of about 0.216, giving 5.3 on black and 3.9 on white, so its label is
    // black.
    const double on_black = (luminance + 0.05) / 0.05;
    const double on_white = 1.05 / (luminance + 0.05);
    return on_black >= on_white ? outline_black : ring_white;
}

Rect grown(Rect r, int by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

// Position i holds the key for digit i + 1, the digit that draw_key_label writes on swatch i, so
// the order matters.
const Key digit_keys[PalettePanel::keyed_swatches] = {KEY_1, KEY_2, KEY_3, KEY_4, KEY_5,
                                                      KEY_6, KEY_7, KEY_8, KEY_9};

} // namespace

void PalettePanel::set_palette(const ColorPalette& palette) {
    colours.clear();
    for (const PaletteEntry& entry : palette) {
        // The background gets no swatch, so a swatch index is not an index into the palette. The
        // symbols below are still built from the whole palette.
        if (entry.name != background_name) {
            colours.push_back(entry.color);
        }
    }
    symbols = ColorSymbols(palette);
    recompute_offset();
}

void PalettePanel::set_scale(UiScale new_scale) {
    scale = new_scale;
    // The width stays the same, but the pitch depends on the scale, so columns, height and offset
    // are worked out again.
    set_width(width);
}

int PalettePanel::columns() const {
    // One gap is added because the last swatch in a row needs none after it. With a pitch of 24, a
    // gap of 4 and a reach of 5, a width of 200 gives 194 / 24 = 8 columns.
    const int usable = width - 2 * ring_reach() + scale.scaled(base_swatch_gap);
    return std::max(0, usable / swatch_pitch());
}

void PalettePanel::set_width(int new_width) {
    width = new_width;
    height = 0;
    const int count = static_cast<int>(colours.size());
    if (count > 0 && columns() > 0) {
        // Rounds up, so a partly filled row counts: 10 colours in 8 columns make 17 / 8 = 2 rows.
        // The test above keeps the divisor from being zero.
        const int rows = (count + columns() - 1) / columns();
        height = rows * swatch_pitch() - scale.scaled(base_swatch_gap) + 2 * ring_reach();
    }
    recompute_offset();
}

void PalettePanel::recompute_offset() {
    offset = 0;
    const int count = static_cast<int>(colours.size());
    if (count > 0 && columns() > 0) {
        // A palette shorter than one row is centred by its own width. With more rows the full row
        // is centred, and a short last row starts at the same left edge.
        const int row_width =
            std::min(columns(), count) * swatch_pitch() - scale.scaled(base_swatch_gap);
        offset = width / 2 - row_width / 2;
    }
}

const Color* PalettePanel::selected_color() const {
    // Null when the selection lies past the end, which can happen because set_palette does not
    // reset it. The pointer refers into colours, so it must not be kept across set_palette.
    return selected < colours.size() ? &colours[selected] : nullptr;
}

Rect PalettePanel::swatch_rect(std::size_t i) const {
    const int per_row = columns();
    const int index = static_cast<int>(i);
    // A panel too narrow for one column puts each swatch in the first place instead of dividing by
    // zero.
    const int row = per_row == 0 ? 0 : index / per_row;
    const int column = per_row == 0 ? 0 : index % per_row;
    return {x + offset + column * swatch_pitch(), y + ring_reach() + row * swatch_pitch(),
            swatch_side(), swatch_side()};
}

std::size_t PalettePanel::swatch_at(int px, int py) const {
    // A point in a gap belongs to the swatch before it.
    const int row = (py - y - ring_reach()) / swatch_pitch();
    const int column = (px - offset - x) / swatch_pitch();
    const int index = (row < 0 ? 0 : row * columns()) + (column < 0 ? 0 : column);
    // The empty places after the last swatch give the last one: with 10 colours in 8 columns, row
    // 1 column 5 is index 13 and becomes 9. There must be at least one colour, or size() - 1 wraps
    // round; update returns early when there is none.
    return std::min(static_cast<std::size_t>(index), colours.size() - 1);
}

void PalettePanel::select(std::size_t index) {
    // The index is not checked, and the callback runs even if the same swatch is chosen again.
    selected = index;
    if (on_select) {
        on_select();
    }
}

void PalettePanel::update(uint32_t, InputHandler& input, Rect clip) {
    if (colours.empty()) {
        return;
    }
    const Point pointer = input.mouse_position();
    if (input.mouse_pressed(MOUSE_LEFT) && contains(clip, pointer) && contains(rect(), pointer)) {
        select(swatch_at(pointer.x, pointer.y));
        // Tested after select, so the double-click callback already finds the clicked swatch
        // selected.
        if (input.double_clicked(MOUSE_LEFT) && on_double_click) {
            on_double_click();
        }
    }

    if (!takes_keys) {
        return;
    }
    const std::size_t last = colours.size() - 1;
    // Alt counts only tapped on its own: held for Alt+Tab or for typing a character it is a
    // modifier, not a colour key.
    const bool end = home_end_pick && input.key_pressed(KEY_END);
    const bool home = home_end_pick && input.key_pressed(KEY_HOME);
    if (input.key_tapped_alone(KEY_LEFT_ALT) || input.key_tapped_alone(KEY_RIGHT_ALT) || end ||
        input.key_pressed(KEY_KP_1) || command_pressed(input, PuzzleCommand::NEXT_COLOUR)) {
        // Wraps from the last swatch to the first; a selection left past the end also goes to the
        // first here, and to the last when stepping back.
        select(selected >= last ? 0 : selected + 1);
    } else if (home || input.key_pressed(KEY_KP_7) ||
               command_pressed(input, PuzzleCommand::PREVIOUS_COLOUR)) {
        select(selected == 0 || selected > last ? last : selected - 1);
    }
    // Comes after the stepping keys, so a digit pressed in the same update has the final say.
    for (std::size_t i = 0; i < keyed_swatches && i < colours.size(); ++i) {
        if (input.key_pressed(digit_keys[i])) {
            select(i);
        }
    }
}

void PalettePanel::draw_selected(Renderer& renderer, Rect swatch, Color colour) const {
    // Black, white, black: one of the rings stands out against any swatch colour and any
    // background behind the bar.
    const Rect enlarged = grown(swatch, scale.scaled(base_growth));
    // At least one pixel, so the rings do not vanish at a small scale.
    const int ring = std::max(1, scale.scaled(base_ring_width));
    const Rect inner_ring = grown(enlarged, ring);
    const Rect outer_ring = grown(inner_ring, ring);
    renderer.set_draw_color(outline_black);
    // Painted from the largest to the smallest, each fill leaving just a border of the one before;
    // in another order a larger fill would hide the smaller ones. At scale 1 the outer ring ends 3
    // + 2 + 2 = 7 pixels beyond the swatch.
    renderer.fill_rect(outer_ring);
    renderer.set_draw_color(ring_white);
    renderer.fill_rect(inner_ring);
    renderer.set_draw_color(colour);
    renderer.fill_rect(enlarged);
    draw_symbol(renderer, enlarged, colour);
    renderer.set_draw_color(outline_black);
    renderer.draw_rect(enlarged);
}

void PalettePanel::draw_symbol(Renderer& renderer, Rect swatch, Color colour) const {
    if (symbols_shown) {
        draw_swatch_symbol(renderer, symbols, colour, swatch, colour);
    }
}

void PalettePanel::draw_key_label(Renderer& renderer, Rect swatch, std::size_t i) const {
    if (!label_font || i >= keyed_swatches) {
        return;
    }
    const std::string digit = std::to_string(i + 1);
    int text_width = 0;
    int text_height = 0;
    label_font->text_size(digit, &text_width, &text_height);
    renderer.set_draw_color(label_colour_on(colours[i]));
    renderer.draw_text({swatch.x + swatch.width / 2 - text_width / 2,
                        swatch.y + swatch.height / 2 - text_height / 2},
                       *label_font, digit);
}

void PalettePanel::draw(Renderer& renderer, Rect clip) {
    renderer.set_clip_rect(clip);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const Rect swatch = swatch_rect(i);
        if (i == selected) {
            draw_selected(renderer, swatch, colours[i]);
        } else {
            renderer.set_draw_color(colours[i]);
            renderer.fill_rect(swatch);
            draw_symbol(renderer, swatch, colours[i]);
            renderer.set_draw_color(outline_black);
            renderer.draw_rect(swatch);
        }
        // Drawn last so that neither the fill nor the symbol covers the digit.
        draw_key_label(renderer, swatch, i);
    }
    renderer.clear_clip_rect();
}

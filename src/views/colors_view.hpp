// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/color_palette.hpp"
#include "platform/font.hpp"
#include "platform/geometry.hpp"
#include "ui/palette_panel.hpp"
#include "views/view.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Button;
class TextBox;
struct Puzzle;

// The editor's colour window over the puzzle: the puzzle's colours, "Earlier" and "Later" to
// reorder them (or a drag of a swatch, or Ctrl+Left and Ctrl+Right), a name and a hex code
// field, 24 preset colours, and "Add", "Change", "Remove" and "Close". Changes go into the
// puzzle at once; on_change tells the puzzle screen about each of them.
class ColorsView : public View {
public:
    ColorsView(ViewManager* manager, Puzzle* puzzle, std::function<void()> on_change);
    ~ColorsView() override;

    // Ctrl+Z and Ctrl+Y in the window: the puzzle screen's undo and redo, which cover the
    // colour changes made here. The window shows the colours they leave.
    std::function<void()> on_undo;
    std::function<void()> on_redo;

    void update(uint32_t elapsed_ms, InputHandler& input) override;
    // The carets of the two fields blink.
    uint32_t next_tick_ms() const override;
    void draw(Renderer& renderer) override;
    void resize(int new_width, int new_height) override;
    // The fonts and the controls sized by them; typed names and colours stay.
    void rescale(int new_width, int new_height) override;
    bool is_overlay() const override { return true; }

    // The actions of the buttons.
    void add();
    void change();
    void remove();
    // Moves the selected colour one place towards the start (-1) or the end (1).
    void move_selected(int direction);
    // Selects the colour at index (of the listed colours) and shows its name and code; an
    // index past the last colour selects the last.
    void show_colour(std::size_t index);

    const PalettePanel& colours() const { return puzzle_colours; }
    const PalettePanel& presets() const { return preset_colours; }
    TextBox& name_field() { return *name_box; }
    TextBox& hex_field() { return *hex_box; }
    // The last refusal, in words; empty after a change that worked.
    const std::string& message() const { return problem; }
    // Which colours look alike with a colour-vision deficiency, in words; empty when none do.
    const std::string& colour_vision_warning() const { return vision_warning; }
    // The puzzle's colours as listed, background left out.
    std::vector<PaletteEntry> listed_entries() const;
    Rect box() const { return frame; }
    // "Add", "Change", "Remove", "Close", "Earlier", "Later".
    const std::vector<std::shared_ptr<Button>>& buttons() const { return actions; }
    // The place a dragged colour would go to if it were dropped now; nothing without a drag.
    std::optional<std::size_t> drop_place() const;

private:
    // Layout pixels at the display scale.
    int scaled(int layout_pixels) const;
    // The boxes, buttons and palettes sized for the fonts and the display scale.
    void size_controls();
    void show_entry(std::size_t index);
    void take_preset();
    void refresh(const std::string& select_name);
    void changed(const std::string& select_name);
    const PaletteEntry* selected_entry() const;
    void lay_out();
    void update_drag(InputHandler& input);
    void step_history(const std::function<void()>& step);
    void move_to(std::size_t place);
    void draw_drop_marker(Renderer& renderer) const;
    // The colour-vision check of the palette, and its warning under the presets.
    void check_colour_vision();
    int vision_warning_height() const;
    void draw_vision_warning(Renderer& renderer) const;

    Puzzle* puzzle;
    std::function<void()> on_change;
    std::unique_ptr<Font> title_font;
    std::unique_ptr<Font> font;
    PalettePanel puzzle_colours;
    PalettePanel preset_colours;
    ColorPalette preset_palette;
    std::shared_ptr<TextBox> name_box;
    std::shared_ptr<TextBox> hex_box;
    std::vector<std::shared_ptr<Button>> actions;
    std::string problem;
    std::string vision_warning;
    Point vision_warning_at;
    Rect frame;
    Point order_label;
    Point order_hint;
    Point name_label;
    Point hex_label;
    Rect sample;
    // The swatch a press on the colours began a drag from, and the swatch under the pointer.
    std::optional<std::size_t> drag_from;
    std::size_t drag_over = 0;
    Point drag_start;
    // Where the pointer was at the last update: the order buttons show their keys under it.
    Point pointer;
};

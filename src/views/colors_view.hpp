#pragma once

#include "model/color_palette.hpp"
#include "platform/font.hpp"
#include "platform/geometry.hpp"
#include "ui/palette_panel.hpp"
#include "views/view.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Button;
class TextBox;
struct Puzzle;

// The editor's colour window over the puzzle: the puzzle's colours, a name and a hex code
// field, 24 preset colours, and "Add", "Change", "Remove" and "Close". Changes go into the
// puzzle at once; on_change tells the puzzle screen about each of them.
class ColorsView : public View {
public:
    ColorsView(ViewManager* manager, Puzzle* puzzle, std::function<void()> on_change);
    ~ColorsView() override;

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

    const PalettePanel& colours() const { return puzzle_colours; }
    const PalettePanel& presets() const { return preset_colours; }
    TextBox& name_field() { return *name_box; }
    TextBox& hex_field() { return *hex_box; }
    // The last refusal, in words; empty after a change that worked.
    const std::string& message() const { return problem; }
    // The puzzle's colours as listed, background left out.
    std::vector<PaletteEntry> listed_entries() const;
    Rect box() const { return frame; }
    const std::vector<std::shared_ptr<Button>>& buttons() const { return actions; }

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
    Rect frame;
    Point name_label;
    Point hex_label;
    Rect sample;
};

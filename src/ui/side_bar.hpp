// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/color.hpp"
#include "ui/draw_tool_panel.hpp"
#include "ui/image_button.hpp"
#include "ui/palette_panel.hpp"
#include "ui/puzzle_preview.hpp"
#include "ui/ui_panel.hpp"
#include "ui/ui_scale.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class Font;
class Texture;
struct Puzzle;

// The side bar of the puzzle screen: title, author, size, the play timer (or an invitation
// to edit the properties), a thumbnail, the palette, the drawing tools (editor only) and a
// block of icon buttons with tooltips. What the buttons do is given as callbacks.
class SideBar : public UIPanel {
public:
    using UIPanel::draw;
    using UIPanel::update;

    static constexpr int slot_count = 13;

    // bar_width is the width of the side bar: the panel keeps it, and its texts wrap inside it.
    SideBar(Font* title_font, Font* small_font, Font* medium_font, Texture* control_icons,
            Texture* nav_icons, Texture* tool_icons, int bar_width, bool edit_mode);

    // Sizes grow with the display scale; bar_width is given already scaled.
    void set_scale(UiScale new_scale);
    // The height the bar has on screen: the thumbnail shrinks, and at last gives way, so that
    // the buttons at the bottom stay in view.
    void set_available_height(int new_height);
    // Empty space kept above the title, for a control the owner draws there.
    void set_top_inset(int inset);
    // The bar's width changed (a scroll bar now needs room beside the panel).
    void set_bar_width(int new_width);

    // Shows the puzzle (not owned), takes its palette, refreshes the title block and lays out.
    void set_puzzle(Puzzle* new_puzzle);
    // After a change of the puzzle's properties or size.
    void refresh_title();
    // The puzzle's file, whose name stands for a title the puzzle does not have; takes
    // effect with the next refresh of the title.
    void set_file_path(std::string path) { file_path = std::move(path); }
    void switch_to_editor();

    enum VerdictTone { GOOD_NEWS, BAD_NEWS };
    // A line under the title block about the last analysis of the drawing; empty hides it.
    void set_verdict(const std::string& text, VerdictTone tone);
    const std::string& verdict_text() const { return verdict; }
    // The puzzle's difficulty, shown under the timer while playing; empty shows none.
    void set_grade_text(const std::string& text);
    // The grade line as shown: empty in the editor.
    std::string grade_line() const;

    void update(uint32_t elapsed_ms, InputHandler& input, Rect clip) override;
    void draw(Renderer& renderer, Rect clip) override;
    // The timer's next second while it is shown.
    uint32_t next_tick_ms() const override;
    // Moves the thumbnail, the palette, the tools and the buttons along.
    void set_position(int new_x, int new_y) override;
    // The tooltip of the first hovered button, below it or, near the bottom, above it.
    void draw_tooltip(Renderer& renderer, int view_height);

    void set_on_menu(std::function<void()> callback);
    void set_on_zoom_in(std::function<void()> callback);
    // The whole puzzle back into view at the largest zoom that fits.
    void set_on_fit(std::function<void()> callback);
    void set_on_zoom_out(std::function<void()> callback);
    void set_on_hints(std::function<void()> callback);
    void set_on_clear(std::function<void()> callback);
    void set_on_save(std::function<void()> callback);
    void set_on_undo(std::function<void()> callback);
    void set_on_redo(std::function<void()> callback);
    void set_on_analyze(std::function<void()> callback);
    void set_on_shift_left(std::function<void()> callback);
    void set_on_shift_right(std::function<void()> callback);
    void set_on_shift_up(std::function<void()> callback);
    void set_on_shift_down(std::function<void()> callback);
    void set_on_title_click(std::function<void()> callback);
    void set_on_help(std::function<void()> callback);
    void set_on_palette_select(std::function<void()> callback);
    void set_on_palette_double_click(std::function<void()> callback);
    void set_on_tool_change(std::function<void()> callback);

    // The play time shown; the puzzle screen passes it on from the session's clock.
    uint32_t shown_time() const { return shown_ms; }
    void show_time(uint32_t ms) { shown_ms = ms; }
    // Reveals the title; the block is laid out again for its length.
    void set_already_solved(bool solved) {
        already_solved = solved;
        layout();
    }
    void set_opening(bool is_opening) { opening = is_opening; }
    bool is_opening() const { return opening; }

    // Null while the palette has no colour besides the background.
    const Color* selected_color() const { return palette.selected_color(); }
    DrawingTool selected_tool() const { return tool_panel.selected_tool(); }

    const std::string& title_text() const { return title; }
    const std::string& byline_text() const { return byline; }
    // The text the title block shows: "???" for a title still to be discovered.
    std::string shown_title() const;
    const PuzzlePreview& preview_panel() const { return preview; }
    const Font* title_font_shown() const { return shown_title_font; }
    const PalettePanel& palette_panel() const { return palette; }
    void set_color_symbols(bool on) { palette.set_symbols_shown(on); }
    const DrawToolPanel& tool_panel_shown() const { return tool_panel; }
    bool palette_shown() const;
    // Empty slots are null.
    const std::shared_ptr<ImageButton>& button(int slot) const { return buttons[slot]; }
    // The tooltip of a slot in the current mode; empty for an empty slot.
    std::string tooltip(int slot) const;
    // The "?" beside the size and timer lines, which opens the help page.
    const ImageButton& help() const { return *help_button; }
    static const std::string& help_tooltip();

private:
    void create_buttons();
    void install_mode_callbacks();
    void refresh_title_block();
    void layout();
    // The width the title and the byline wrap at, inside the bar's margins.
    int text_width() const;
    void set_callback(int slot, const std::function<void()>& callback);

    Font* title_font;
    // The title's font as laid out: smaller than title_font for a title too long for the
    // bar's height.
    Font* shown_title_font = nullptr;
    Font* small_font;
    Font* medium_font;
    Texture* control_icons;
    Texture* nav_icons;
    Texture* tool_icons;
    Puzzle* puzzle = nullptr;
    std::string title;
    // The puzzle has a title of its own, which stays hidden until solved.
    bool has_own_title = false;
    std::string file_path;
    std::string byline;
    std::string size_text;
    std::string grade_text;
    std::string verdict;
    VerdictTone verdict_tone = GOOD_NEWS;
    PuzzlePreview preview;
    PalettePanel palette;
    DrawToolPanel tool_panel;
    std::array<std::shared_ptr<ImageButton>, slot_count> buttons;
    // The buttons' tooltips in the current mode, translated when the buttons are made.
    std::array<std::string, slot_count> slot_tooltips;
    std::shared_ptr<ImageButton> help_button;
    bool palette_hovered = false;
    std::function<void()> on_shift_left;
    std::function<void()> on_shift_right;
    std::function<void()> on_shift_up;
    std::function<void()> on_shift_down;
    std::function<void()> on_hints;
    std::function<void()> on_clear;
    std::function<void()> on_title_click;
    bool opening = false;
    uint32_t shown_ms = 0;
    int bar_width;
    int available_height = 0;
    int top_inset = 0;
    UiScale scale;
    bool edit_mode;
    bool already_solved = false;
};

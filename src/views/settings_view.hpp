// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/font.hpp"
#include "ui/menu.hpp"
#include "ui/scrolling_panel.hpp"
#include "views/view.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Button;
class Control;

// The keys of the settings that this page adds; the theme, the language and the assists keep
// the keys of their own modules.
inline constexpr const char* display_scale_setting_key = "display_scale";
inline constexpr const char* gamepad_setting_key = "gamepad";

// The display scale chosen on the settings page, in per cent; 0 is automatic (from the
// display). A missing or unknown value is automatic.
int chosen_display_scale_percent(const class Settings& settings);

// The "Settings" page, reached from the main menu and the in-game menu: language, theme,
// colour-blind aid, display scale, the assists of the puzzle screen and the gamepad. Every
// choice is a button that steps to the next value and is written to the settings at once;
// the theme, the scale and the gamepad take effect at once, the language on the next start
// (which its caption says once it was changed).
class SettingsView : public View {
public:
    explicit SettingsView(ViewManager* manager);

    void update(uint32_t elapsed_ms, InputHandler& input) override;
    void draw(Renderer& renderer) override;
    void resize(int new_width, int new_height) override;
    void rescale(int new_width, int new_height) override;
    uint32_t next_tick_ms() const override;

    const Menu& menu() const { return *page_menu; }

private:
    void build_page();
    void build_page_in_font();
    Font* caption_font() const;
    std::size_t focused_place() const;
    // Builds the page again with the focus on the control at this place.
    void keep_focus_after_build(std::size_t focus_place);
    // A button whose caption shows a setting's value; pressing it steps to the next value.
    void add_choice(const std::string& name, std::function<std::string()> value,
                    std::function<void()> step, bool applies_at_once);
    void add_button(const std::string& caption, std::function<void()> callback);
    void widen_buttons_to_captions();

    ScrollingPanel scroller;
    std::unique_ptr<Font> title_font;
    std::unique_ptr<Font> button_font;
    std::unique_ptr<Font> small_font;
    std::shared_ptr<Menu> page_menu;
    // A choice changed: the page is built again (its captions), with the focus kept on the
    // button at this place, after the callback has returned.
    int rebuild_with_focus = -1;
    // The changed choice is carried out by the program (theme, scale, pad) first.
    bool apply_pending = false;
    // The buttons use the small font: the page did not fit the window otherwise.
    bool compact = false;
    const Control* last_focused = nullptr;
    // The language setting when the page opened: a changed one says when it applies.
    std::string language_on_entry;
};

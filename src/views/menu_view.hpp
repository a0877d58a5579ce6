// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/font.hpp"
#include "platform/texture.hpp"
#include "ui/menu.hpp"
#include "ui/scrolling_panel.hpp"
#include "views/view.hpp"

#include <cstdint>
#include <functional>
#include <memory>

class Button;
class Control;

// The full-screen menu: the main menu, the in-game menus while playing or editing, and the
// About page reached from the main menu. Its content slides in from above when it is created.
class MenuView : public View {
public:
    // ASSISTS, the player's choices of help, is reached from the PLAYING menu.
    enum Kind : int { MAIN = 0, PLAYING = 1, EDITING = 2, ABOUT = 3, ASSISTS = 4 };

    static constexpr int button_width = 150;
    // Entry slide speed in pixels per second.
    static constexpr int slide_speed = 2000;

    MenuView(ViewManager* manager, Kind kind);

    void update(uint32_t elapsed_ms, InputHandler& input) override;
    void draw(Renderer& renderer) override;
    void resize(int new_width, int new_height) override;
    // Builds the page again at the new scale.
    void rescale(int new_width, int new_height) override;
    // Every frame while the menu slides in or a page waits to be built.
    uint32_t next_tick_ms() const override;
    // The main page shows the daily streak, which a puzzle solved meanwhile may have changed.
    void enter() override;

    Kind page() const { return kind; }
    bool is_sliding() const { return sliding; }
    int offset() const { return slide_offset; }
    const Menu& menu() const { return *page_menu; }
    // The streak beside "Daily puzzle" on the main page.
    static std::string streak_text(int days);
    int streak_shown() const { return shown_streak; }

private:
    enum PendingPage : int {
        NO_PAGE = 0,
        MAIN_PAGE = 1,
        ABOUT_PAGE = 2,
        ASSISTS_PAGE = 3,
        PLAYING_PAGE = 4
    };

    void build_page();
    Button& add_button(const char* caption, std::function<void()> callback);
    void widen_buttons_to_captions();
    void add_text(Font& font, const char* text);
    void add_assist_toggles();
    void draw_streak(Renderer& renderer);

    Kind kind;
    ScrollingPanel scroller;
    int pending_page = NO_PAGE;
    std::unique_ptr<Font> title_font;
    std::unique_ptr<Font> button_font;
    std::unique_ptr<Font> small_font;
    std::unique_ptr<Texture> logo;
    bool sliding = false;
    // A toggle changed its caption.
    bool rebuild_page = false;
    int slide_offset = 0;
    int shown_streak = 0;
    // On the main page: the button beside which the streak is drawn.
    Button* daily_button = nullptr;
    std::shared_ptr<Menu> page_menu;
    // The control that had the focus at the last update.
    const Control* last_focused = nullptr;
};

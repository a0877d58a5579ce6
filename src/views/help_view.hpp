// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/font.hpp"
#include "platform/geometry.hpp"
#include "views/view.hpp"

#include <cstdint>
#include <memory>

class Button;
class HelpPanel;
class ScrollingPanel;

// The help page over the game: the rules, the mouse controls and the keys in a box that
// scrolls when the window is small. Escape, F1 or "Close" leave it.
class HelpView : public View {
public:
    // At scale 1.
    static constexpr int widest_box = 760;

    explicit HelpView(ViewManager* manager);
    ~HelpView() override;

    void update(uint32_t elapsed_ms, InputHandler& input) override;
    // While the page scrolls.
    uint32_t next_tick_ms() const override;
    void draw(Renderer& renderer) override;
    void resize(int new_width, int new_height) override;
    void rescale(int new_width, int new_height) override;
    bool is_overlay() const override { return true; }

    Rect box() const { return frame; }
    const HelpPanel& page() const { return *text; }
    const ScrollingPanel& page_area() const { return *scroller; }
    const Button& close() const { return *close_button; }

private:
    void size_controls();

    std::unique_ptr<Font> title_font;
    std::unique_ptr<Font> heading_font;
    std::unique_ptr<Font> key_font;
    std::unique_ptr<Font> text_font;
    std::unique_ptr<Font> button_font;
    std::shared_ptr<HelpPanel> text;
    std::shared_ptr<ScrollingPanel> scroller;
    std::shared_ptr<Button> close_button;
    Rect frame;
    int title_height = 0;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/scrollbar.hpp"
#include "ui/ui_panel.hpp"
#include "ui/ui_scale.hpp"

#include <memory>

// Shows a content panel that may be larger than itself, by moving the content. Bars appear
// along the bottom and right edges when the content is wider or taller than the panel;
// smaller content is centred. The owner calls set_position and then set_size on every
// resize, so that the bars and the content follow.
class ScrollingPanel : public UIPanel {
public:
    using UIPanel::draw;
    using UIPanel::update;

    // The bars' thickness and the wheel scrolling speed (pixels per second) at scale 1.
    static constexpr int base_bar_thickness = 16;
    static constexpr int wheel_speed = 750;

    ScrollingPanel() = default;

    void set_content(std::shared_ptr<UIPanel> new_content);
    // Sizes the bars and the wheel speed by the display scale; the owner lays out again.
    void set_scale(UiScale new_scale);
    int bar_thickness() const { return scale.scaled(base_bar_thickness); }
    void set_size(int new_width, int new_height) override;
    void update(uint32_t elapsed_ms, InputHandler& input, Rect clip) override;
    void draw(Renderer& renderer, Rect clip) override;
    uint32_t next_tick_ms() const override;

    const std::shared_ptr<UIPanel>& child() const { return content; }
    bool horizontal_bar_shown() const { return show_horizontal; }
    bool vertical_bar_shown() const { return show_vertical; }
    const Scrollbar& horizontal_scrollbar() const { return horizontal_bar; }
    const Scrollbar& vertical_scrollbar() const { return vertical_bar; }

    // Vertical distance still to scroll by the wheel animation; positive moves the content
    // down. Set by the owner, consumed a little every update.
    int pending_scroll = 0;

private:
    void clamp_content();

    UiScale scale;
    std::shared_ptr<UIPanel> content;
    int seen_width = 0;
    int seen_height = 0;
    Scrollbar horizontal_bar;
    Scrollbar vertical_bar;
    bool show_horizontal = false;
    bool show_vertical = false;
};

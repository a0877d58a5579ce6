// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/ui_panel.hpp"
#include "ui/ui_scale.hpp"

#include <memory>

// A bar that scrolls its target panel by moving it: the bar's own extent is taken as the
// viewport, and the thumb shows which part of the target lies inside it. Dragging the thumb,
// or pressing on the track, moves the target.
class Scrollbar : public UIPanel {
public:
    using UIPanel::draw;
    using UIPanel::update;

    Scrollbar() = default;
    Scrollbar(std::shared_ptr<UIPanel> target, bool vertical);

    void update(uint32_t elapsed_ms, InputHandler& input, Rect clip) override;
    void draw(Renderer& renderer, Rect clip) override;
    // Also keeps the target from showing empty space past its far end.
    void set_size(int new_width, int new_height) override;
    // Sizes the thumb's inset by the display scale.
    void set_scale(UiScale new_scale) { scale = new_scale; }

    Rect thumb_rect() const { return thumb; }
    bool is_dragging() const { return dragging; }

private:
    void compute_thumb();
    void drag_to(Point pointer);

    std::shared_ptr<UIPanel> target;
    UiScale scale;
    bool vertical = false;
    bool dragging = false;
    int grab_offset = 0;
    Rect thumb;
    bool thumb_hovered = false;
};

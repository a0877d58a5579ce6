// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/geometry.hpp"
#include "ui/next_tick.hpp"

#include <cstdint>

class InputHandler;
class Renderer;

// A point on the right or bottom edge line counts as inside: a panel of width w reacts on
// w + 1 columns.
inline bool contains(const Rect& rect, Point point) {
    return rect.x <= point.x && point.x <= rect.x + rect.width && rect.y <= point.y &&
           point.y <= rect.y + rect.height;
}

// Every visible element below a view: a rectangle in absolute window coordinates, updated and
// drawn once a frame by its owner. clip is the window area in which the panel is visible.
//
// A subclass that overrides the three-argument update or the two-argument draw hides the
// shorter forms; add `using UIPanel::update; using UIPanel::draw;` to keep them callable.
class UIPanel {
public:
    virtual ~UIPanel() = default;

    virtual void update(uint32_t elapsed_ms, InputHandler& input, Rect clip) = 0;
    virtual void update(uint32_t elapsed_ms, InputHandler& input);
    virtual void draw(Renderer& renderer, Rect clip) = 0;
    virtual void draw(Renderer& renderer);
    // When the panel next changes without input (see tick_every_frame); containers include
    // their children.
    virtual uint32_t next_tick_ms() const { return no_tick_due; }
    // Containers override it to move their children by the same offset.
    virtual void set_position(int new_x, int new_y);
    virtual void move_by(int dx, int dy) { set_position(x + dx, y + dy); }
    virtual void set_size(int new_width, int new_height);

    Rect rect() const { return {x, y, width, height}; }

    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

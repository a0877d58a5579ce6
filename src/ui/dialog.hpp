// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/control.hpp"
#include "ui/ui_panel.hpp"

#include <cstddef>
#include <memory>
#include <vector>

// A panel owning an ordered list of controls: it lays them out before its first update,
// forwards update and draw to them, moves them with itself and moves the keyboard focus
// among them (Tab and Shift+Tab, and the arrow keys where uses_arrow_keys says so).
class Dialog : public UIPanel {
public:
    using UIPanel::draw;
    using UIPanel::update;

    virtual void add(std::shared_ptr<Control> control);
    // Places the controls (and possibly sizes the dialog).
    virtual void layout() { needs_layout = false; }
    virtual bool uses_arrow_keys() const { return false; }

    void update(uint32_t elapsed_ms, InputHandler& input, Rect clip) override;
    // Draws every control with the same clip; the dialog has no background of its own.
    void draw(Renderer& renderer, Rect clip) override;
    void set_position(int new_x, int new_y) override;
    uint32_t next_tick_ms() const override;

    void focus_next();
    void focus_previous();

    const std::vector<std::shared_ptr<Control>>& children() const { return controls; }
    // Index of the control keyboard navigation starts from; children().size() for none.
    std::size_t current_index() const { return current; }

protected:
    void unfocus_all();
    // Step shared by both directions: a current control that lost the focus to a mouse press
    // gets it back instead of the focus moving on. Returns whether that happened.
    bool refocus_current();

    std::vector<std::shared_ptr<Control>> controls;
    std::size_t current = 0;
    bool needs_layout = false;
};

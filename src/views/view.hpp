// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/next_tick.hpp"

#include <cstdint>

class InputHandler;
class Renderer;
class ViewManager;

// One screen or overlay on the view stack. Views ask the manager for navigation; they never
// change the stack themselves.
class View {
public:
    explicit View(ViewManager* manager) : manager(manager) {}
    virtual ~View() = default;

    virtual void update(uint32_t elapsed_ms, InputHandler& input) = 0;
    virtual void draw(Renderer& renderer) = 0;
    virtual void resize(int new_width, int new_height) {
        width = new_width;
        height = new_height;
    }
    // The display scale changed (see ViewManager::rescale): fonts and controls take their
    // sizes at the new scale, and the view lays out at the new size, keeping its state.
    // Views that do not override it keep their sizes until they are opened again.
    virtual void rescale(int new_width, int new_height) { resize(new_width, new_height); }
    virtual bool is_overlay() const { return false; }
    // The view has come on top of the stack: pushed (after its first resize), or uncovered
    // by a pop. It keeps its layout; only a resize lays it out afresh.
    virtual void enter() {}
    // The view is no longer on top: covered by another, or popped.
    virtual void leave() {}
    // When the view next changes without input: tick_every_frame while it animates, else
    // the milliseconds until a timed change shows, or no_tick_due (see next_tick.hpp).
    virtual uint32_t next_tick_ms() const { return no_tick_due; }

protected:
    ViewManager* manager;
    int width = 0;
    int height = 0;
};

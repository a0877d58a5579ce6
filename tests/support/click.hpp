// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/geometry.hpp"
#include "support/scripted_input.hpp"

// The middle of anything with a position and a size (panels, controls, rectangles).
template <typename Box> Point centre_of(const Box& box) {
    return {box.x + box.width / 2, box.y + box.height / 2};
}

// A left click at a point over two frames: the press in the first, the release in the
// second, with the target (a panel, a view or the view manager) updated after each.
template <typename Target>
void click(Target& target, ScriptedInput& input, Point at, int clicks = 1) {
    input.next_frame();
    input.move_mouse(at.x, at.y);
    input.press_mouse(MOUSE_LEFT, clicks);
    target.update(16, input);
    input.next_frame();
    input.release_mouse_button(MOUSE_LEFT);
    target.update(16, input);
}

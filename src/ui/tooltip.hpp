// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class Font;
class Renderer;

// A dark box with white text whose top-left corner is (x, y). Not clipped: it may extend
// past any panel. Leaves the draw colour white.
void draw_tooltip_box(Renderer& renderer, Font& font, int x, int y, const std::string& text);

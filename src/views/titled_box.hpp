// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/font.hpp"
#include "platform/geometry.hpp"
#include "platform/renderer.hpp"

#include <string>

// The framed grey box of an overlay, with its title centred at the top, padding inside it.
void draw_titled_box(Renderer& renderer, const Rect& frame, Font& title_font,
                     const std::string& title, int padding);

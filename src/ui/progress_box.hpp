// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/geometry.hpp"

#include <cstdint>
#include <optional>
#include <string>

class Font;
class Renderer;

// A box in the middle of area that tells what is going on: one or two lines of text above a
// bar. The bar is filled to the share done when that is known; otherwise a block sweeps to
// and fro with the time, to show that the work goes on.
void draw_progress_box(Renderer& renderer, Font& font, Rect area, const std::string& text,
                       const std::string& note, std::optional<double> share_done, uint32_t time_ms);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "views/view.hpp"

#include <memory>
#include <vector>

class Renderer;

// Draws the topmost non-overlay view and the overlays above it, bottom first. A stack that
// holds only overlays is drawn whole.
void draw_visible_views(const std::vector<std::shared_ptr<View>>& stack, Renderer& renderer);

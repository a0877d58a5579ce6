// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/button.hpp"

// A small square button showing a chevron that points left or right, drawn with lines so
// that it stays sharp at any size.
class ChevronButton : public Button {
public:
    using UIPanel::draw;
    using UIPanel::update;

    ChevronButton(int side, bool points_left);

    void draw(Renderer& renderer, Rect clip) override;

    bool points_left() const { return left; }

private:
    bool left;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/control.hpp"

class Texture;

// A texture drawn centred in its rectangle; takes no focus.
class StaticImage : public Control {
public:
    using UIPanel::draw;
    using UIPanel::update;

    // Sized to the texture times scale, and drawn at that size.
    explicit StaticImage(Texture* texture, double scale = 1.0);

    void update(uint32_t, InputHandler&, Rect) override {}
    void draw(Renderer& renderer, Rect clip) override;

private:
    Texture* texture = nullptr;
    int image_width = 0;
    int image_height = 0;
};

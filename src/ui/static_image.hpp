#pragma once

#include "ui/control.hpp"

class Texture;

// A texture drawn centred in its rectangle; takes no focus.
class StaticImage : public Control {
public:
    using UIPanel::draw;
    using UIPanel::update;

    // Sized to the texture.
    explicit StaticImage(Texture* texture);

    void update(uint32_t, InputHandler&, Rect) override {}
    void draw(Renderer& renderer, Rect clip) override;

private:
    Texture* texture = nullptr;
};

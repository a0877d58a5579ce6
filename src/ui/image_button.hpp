// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/button.hpp"

class Texture;

// A button showing one square icon of a sprite sheet: four rows of square cells (normal,
// hovered, focused, pressed), one column per icon, each side a quarter of the sheet's height.
class ImageButton : public Button {
public:
    using UIPanel::draw;
    using UIPanel::update;

    ImageButton() = default;
    ImageButton(Texture* sprite_sheet, int icon_index);

    void draw(Renderer& renderer, Rect clip) override;

    int icon() const { return icon_index; }

protected:
    Texture* sprite_sheet = nullptr;
    int icon_index = 0;
};

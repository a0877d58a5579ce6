// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/static_image.hpp"

#include "platform/renderer.hpp"
#include "platform/texture.hpp"

#include <cmath>

// Fixes the image's size once, as the texture's size times scale rounded to whole pixels, and
// centres it at that size in the control's current rectangle; without a texture nothing is drawn.
StaticImage::StaticImage(Texture* texture, double scale) : texture(texture) {
    if (texture) {
        image_width = static_cast<int>(std::lround(texture->width() * scale));
        image_height = static_cast<int>(std::lround(texture->height() * scale));
        width = image_width;
        height = image_height;
    }
}

void StaticImage::draw(Renderer& renderer, Rect) {
    if (!texture) {
        return;
    }
    // An image 40 wide in a control widened to 60 starts at x + 30 - 20, so x + 10.
    renderer.copy(*texture, {0, 0, 0, 0},
                  {x + width / 2 - image_width / 2, y + height / 2 - image_height / 2, image_width,
                   image_height});
}

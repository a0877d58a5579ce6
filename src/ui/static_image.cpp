#include "ui/static_image.hpp"

#include "platform/renderer.hpp"
#include "platform/texture.hpp"

StaticImage::StaticImage(Texture* texture) : texture(texture) {
    if (texture) {
        width = texture->width();
        height = texture->height();
    }
}

void StaticImage::draw(Renderer& renderer, Rect) {
    if (!texture) {
        return;
    }
    const int texture_width = texture->width();
    const int texture_height = texture->height();
    renderer.copy(*texture, {0, 0, 0, 0},
                  {x + width / 2 - texture_width / 2, y + height / 2 - texture_height / 2,
                   texture_width, texture_height});
}

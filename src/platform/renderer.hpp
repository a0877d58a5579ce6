// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/color.hpp"
#include "platform/font.hpp"
#include "platform/geometry.hpp"
#include "platform/pixel_image.hpp"
#include "platform/texture.hpp"

#include <cstdint>
#include <memory>
#include <string>

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void present() = 0;
    virtual void clear() = 0;
    virtual void draw_point(Point point) = 0;
    virtual void draw_line(Point from, Point to) = 0;
    // Built from fill_rect: covers length + 1 pixels along the line, centred across it.
    virtual void draw_thick_line(Point start, int length, int thickness, bool vertical);
    // One dot every three pixels, offsets 0, 3, 6, ... up to length.
    virtual void draw_dotted_line(Point start, int length, bool vertical) = 0;
    virtual void draw_rect(Rect rect) = 0;
    virtual void draw_thick_rect(Rect rect, int thickness);
    virtual void draw_dotted_rect(Rect rect);
    virtual void fill_rect(Rect rect) = 0;
    // Draws one line of text with its top-left corner at position; returns the area it covers.
    virtual Rect draw_text(Point position, Font& font, const std::string& text) = 0;
    // Gets the text ready to be drawn in the draw colour, so that drawing it soon costs no more
    // than a copy. Readying a text in the midst of drawing can make the renderer first finish
    // all it was given: a caller about to draw many texts readies them all before.
    virtual void prepare_text(Font& /*font*/, const std::string& /*text*/) {}
    virtual Rect draw_wrapped_text(Point position, Font& font, std::string text, int wrap_width,
                                   bool centred);
    // A source or destination with width or height 0 stands for the whole texture / target.
    virtual void copy(Texture& texture, Rect source, Rect destination) = 0;
    // A texture of the image's size that belongs to this renderer; copying it to a larger
    // area repeats pixels (no smoothing), so one pixel per cell stays crisp at any scale.
    virtual std::unique_ptr<Texture> create_texture(const PixelImage& image) = 0;
    virtual void set_draw_color(Color color) = 0;
    virtual void set_clip_rect(Rect rect) = 0;
    virtual void clear_clip_rect() = 0;
    virtual void set_viewport(Rect rect) = 0;
    virtual void clear_viewport() = 0;

    // Render targets: opaque textures to draw into and copy from like any other, so that a
    // picture that rarely changes is drawn once and copied each frame. A renderer without
    // them returns null, and its users draw straight to the window.
    virtual std::unique_ptr<Texture> create_target(int width, int height);
    // Sends the drawing that follows into the target (made by create_target), or back to the
    // window for null. The window's clip rectangle and viewport are kept while drawing
    // elsewhere; a target starts without either.
    virtual void set_target(Texture* target);
    // The longest side a texture may have; 0 when there is no limit.
    virtual int max_texture_size() const { return 0; }
    // Grows each time the contents of all targets were lost (their pixels are undefined
    // until drawn again), as when the graphics device resets.
    virtual uint64_t target_generation() const { return 0; }
};

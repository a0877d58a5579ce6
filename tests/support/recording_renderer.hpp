// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/renderer.hpp"
#include "support/printers.hpp"

#include <string>
#include <vector>

// One call made on a RecordingRenderer, with the state it was made in.
struct DrawCall {
    enum Kind {
        PRESENT,
        CLEAR,
        POINT,
        LINE,
        DOTTED_LINE,
        RECT,
        FILL_RECT,
        TEXT,
        COPY,
        SET_COLOR,
        SET_CLIP,
        CLEAR_CLIP,
        SET_VIEWPORT,
        CLEAR_VIEWPORT,
        CREATE_TEXTURE,
        SET_TARGET
    };

    Kind kind = PRESENT;
    Color color;      // the draw colour in effect (the new one for SET_COLOR)
    Rect rect;        // rectangle drawn, clip, viewport, copy source; for TEXT the returned area
    Rect destination; // COPY only; for CREATE_TEXTURE the image size
    Point from;       // POINT, LINE, DOTTED_LINE (start), TEXT (position)
    Point to;         // LINE
    int length = 0;   // DOTTED_LINE
    bool vertical = false;
    std::string text; // TEXT
    const Font* font = nullptr;
    const Texture* texture = nullptr; // COPY, CREATE_TEXTURE, SET_TARGET (null: the window)
    bool clipped = false;             // a clip rectangle was in effect
    Rect clip;                        // ... and this was it
};

// Records every drawing call with its arguments, the current draw colour and clip.
// Text is "drawn" with the area the font measures for it (nothing for an empty string),
// as the real renderer does. The base-class compound operations (thick and dotted
// rectangles, wrapped text) are not overridden, so they show up as their primitives.
class RecordingRenderer : public Renderer {
public:
    void present() override;
    void clear() override;
    void draw_point(Point point) override;
    void draw_line(Point from, Point to) override;
    void draw_dotted_line(Point start, int length, bool vertical) override;
    void draw_rect(Rect rect) override;
    void fill_rect(Rect rect) override;
    Rect draw_text(Point position, Font& font, const std::string& text) override;
    void copy(Texture& texture, Rect source, Rect destination) override;
    // A FakeTexture of the image's size; the image is kept in created_images.
    std::unique_ptr<Texture> create_texture(const PixelImage& image) override;
    void set_draw_color(Color color) override;
    void set_clip_rect(Rect rect) override;
    void clear_clip_rect() override;
    void set_viewport(Rect rect) override;
    void clear_viewport() override;
    // Render targets only with supports_targets; they are FakeTextures.
    std::unique_ptr<Texture> create_target(int width, int height) override;
    void set_target(Texture* new_target) override;
    uint64_t target_generation() const override { return targets_lost; }
    int max_texture_size() const override { return max_texture_side; }

    // The recorded calls of one kind, in order.
    std::vector<DrawCall> of_kind(DrawCall::Kind kind) const;
    // The strings drawn with draw_text, in order.
    std::vector<std::string> texts() const;
    // The first TEXT call drawing exactly this string, or null.
    const DrawCall* find_text(const std::string& text) const;
    void reset() { calls.clear(); }

    std::vector<DrawCall> calls;
    std::vector<PixelImage> created_images;
    Color color;
    bool clipped = false;
    Rect clip;
    bool has_viewport = false;
    Rect viewport;
    bool supports_targets = false;
    // 0: no limit.
    int max_texture_side = 0;
    uint64_t targets_lost = 0;
    int targets_created = 0;
    const Texture* target = nullptr;

private:
    DrawCall& record(DrawCall::Kind kind);
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/recording_renderer.hpp"

#include "support/fake_texture.hpp"

#include <memory>

// Turns calls on the renderer into entries of calls that a test can inspect afterwards. The
// drawing overrides go through record(), which copies the current colour and clip into a new entry
// and returns a reference so the caller can add its own arguments. That reference points into the
// vector, so it must be filled in before the next record(). State setters change their member
// first and record second, so their entry shows the new state. The query methods at the end search
// calls without changing it.
DrawCall& RecordingRenderer::record(DrawCall::Kind kind) {
    DrawCall call;
    call.kind = kind;
    call.color = color;
    call.clipped = clipped;
    call.clip = clip;
    calls.push_back(call);
    return calls.back();
}

void RecordingRenderer::present() {
    record(DrawCall::PRESENT);
}
void RecordingRenderer::clear() {
    record(DrawCall::CLEAR);
}

void RecordingRenderer::draw_point(Point point) {
    record(DrawCall::POINT).from = point;
}

void RecordingRenderer::draw_line(Point from, Point to) {
    DrawCall& call = record(DrawCall::LINE);
    call.from = from;
    call.to = to;
}

void RecordingRenderer::draw_dotted_line(Point start, int length, bool vertical) {
    DrawCall& call = record(DrawCall::DOTTED_LINE);
    call.from = start;
    call.length = length;
    call.vertical = vertical;
}

void RecordingRenderer::draw_rect(Rect rect) {
    record(DrawCall::RECT).rect = rect;
}
void RecordingRenderer::fill_rect(Rect rect) {
    record(DrawCall::FILL_RECT).rect = rect;
}

// An empty string is still recorded, with a 0 x 0 area at position, and the font is not asked to
// measure it.
Rect RecordingRenderer::draw_text(Point position, Font& font, const std::string& text) {
    Rect area{position.x, position.y, 0, 0};
    if (!text.empty()) {
        font.text_size(text, &area.width, &area.height);
    }
    DrawCall& call = record(DrawCall::TEXT);
    call.from = position;
    call.rect = area;
    call.text = text;
    call.font = &font;
    return area;
}

// Only the address of the texture is kept, so a test may compare it but must not follow it once
// the texture is gone.
void RecordingRenderer::copy(Texture& texture, Rect source, Rect destination) {
    DrawCall& call = record(DrawCall::COPY);
    call.texture = &texture;
    call.rect = source;
    call.destination = destination;
}

std::unique_ptr<Texture> RecordingRenderer::create_texture(const PixelImage& image) {
    DrawCall& call = record(DrawCall::CREATE_TEXTURE);
    call.destination = {0, 0, image.width, image.height};
    // This grows created_images, not calls, so the reference call stays valid for the assignment
    // below.
    created_images.push_back(image);
    auto texture = std::make_unique<FakeTexture>(image.width, image.height);
    call.texture = texture.get();
    return texture;
}

void RecordingRenderer::set_draw_color(Color new_color) {
    color = new_color;
    record(DrawCall::SET_COLOR);
}

void RecordingRenderer::set_clip_rect(Rect rect) {
    clipped = true;
    clip = rect;
    record(DrawCall::SET_CLIP).rect = rect;
}

void RecordingRenderer::clear_clip_rect() {
    clipped = false;
    // The clip is emptied before recording, so the CLEAR_CLIP entry has clipped false and an empty
    // clip.
    clip = {};
    record(DrawCall::CLEAR_CLIP);
}

void RecordingRenderer::set_viewport(Rect rect) {
    has_viewport = true;
    viewport = rect;
    record(DrawCall::SET_VIEWPORT).rect = rect;
}

void RecordingRenderer::clear_viewport() {
    has_viewport = false;
    viewport = {};
    record(DrawCall::CLEAR_VIEWPORT);
}

std::unique_ptr<Texture> RecordingRenderer::create_target(int width, int height) {
    // Creating a target adds no entry to calls; a success shows only in targets_created, and a
    // refusal leaves that count alone.
    if (!supports_targets) {
        return nullptr;
    }
    ++targets_created;
    return std::make_unique<FakeTexture>(width, height);
}

void RecordingRenderer::set_target(Texture* new_target) {
    target = new_target;
    record(DrawCall::SET_TARGET).texture = new_target;
}

// The result holds copies, so it stays usable after reset() or further drawing.
std::vector<DrawCall> RecordingRenderer::of_kind(DrawCall::Kind kind) const {
    std::vector<DrawCall> result;
    for (const DrawCall& call : calls) {
        if (call.kind == kind) {
            result.push_back(call);
        }
    }
    return result;
}

std::vector<std::string> RecordingRenderer::texts() const {
    std::vector<std::string> result;
    for (const DrawCall& call : calls) {
        if (call.kind == DrawCall::TEXT) {
            result.push_back(call.text);
        }
    }
    return result;
}

const DrawCall* RecordingRenderer::find_text(const std::string& text) const {
    for (const DrawCall& call : calls) {
        if (call.kind == DrawCall::TEXT && call.text == text) {
            // This points into calls, so another recorded call or reset() can leave it dangling.
            return &call;
        }
    }
    return nullptr;
}

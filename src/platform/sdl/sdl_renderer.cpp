// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/sdl_renderer.hpp"

#include "platform/sdl/processor_rasteriser.hpp"
#include "platform/sdl/sdl_error.hpp"
#include "platform/sdl/sdl_font.hpp"
#include "platform/sdl/sdl_texture.hpp"
#include "platform/sdl/sdl_window.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace {

SDL_Rect to_sdl(Rect rect) {
    return SDL_Rect{rect.x, rect.y, rect.width, rect.height};
}

// Cuts an area to the renderer's clip, if one is set; false where nothing of it is left. A
// software rasteriser may spend time on the parts of a shape outside the clip, and a grid line
// across a deeply zoomed puzzle is tens of thousands of pixels long.
bool cut_to_clip(SDL_Renderer* renderer, SDL_Rect& area) {
    if (!SDL_RenderIsClipEnabled(renderer)) {
        return true;
    }
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer, &clip);
    return SDL_IntersectRect(&area, &clip, &area) == SDL_TRUE;
}

bool is_whole(Rect rect) {
    return rect.width == 0 || rect.height == 0;
}

// Every third pixel from the start, the end included when it falls on the pattern.
constexpr int dot_spacing = 3;

// Whether the renderer's OpenGL is drawn by the processor; its context is current right after
// it is created.
bool rasterises_on_processor(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 ||
        std::string_view(info.name).find("opengl") == std::string_view::npos) {
        return false;
    }
    return is_processor_rasteriser(current_opengl_device());
}

// The accelerated renderer, unless there is none or its OpenGL is itself drawn by the
// processor: then SDL's own software renderer, drawing straight into the window's memory,
// costs a fraction of it (a timer's redraw of a 1600x1200 window takes about a tenth of the
// processor time). A renderer the user chose through SDL_RENDER_DRIVER is kept.
SDL_Renderer* create_renderer(SDL_Window* window) {
    constexpr Uint32 accelerated = SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, accelerated);
    const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (renderer && ((chosen && *chosen) || !rasterises_on_processor(renderer))) {
        return renderer;
    }
    if (renderer) {
        SDL_DestroyRenderer(renderer);
    }
    // Without this SDL would show the window's pixels through OpenGL again.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return renderer ? renderer : SDL_CreateRenderer(window, -1, accelerated);
}

} // namespace

SDLRenderer::SDLRenderer(SDLWindow& window) {
    renderer = create_renderer(window.handle());
    if (!renderer) {
        throw SDLError("SDL_CreateRenderer");
    }
    SDL_SetRenderDrawColor(renderer, draw_color[0], draw_color[1], draw_color[2], draw_color[3]);
    const int limit = max_texture_size();
    text_atlas = TextAtlas(limit > 0 ? std::min(atlas_page_side, limit) : atlas_page_side,
                           atlas_pages_per_face, most_atlas_pages);
    SDL_AddEventWatch(&SDLRenderer::watch_target_loss, this);
}

SDLRenderer::~SDLRenderer() {
    SDL_DelEventWatch(&SDLRenderer::watch_target_loss, this);
    // Their textures belong to this renderer.
    text_cache.clear();
    atlas_pages.clear();
    SDL_DestroyRenderer(renderer);
}

void SDLRenderer::present() {
    SDL_RenderPresent(renderer);
}

void SDLRenderer::clear() {
    SDL_RenderClear(renderer);
}

void SDLRenderer::draw_point(Point point) {
    SDL_RenderDrawPoint(renderer, point.x, point.y);
}

void SDLRenderer::draw_line(Point from, Point to) {
    // A level or upright line covers the same pixels inside the clip when cut to it; lines
    // at an angle are left whole, as cutting them could move their pixels.
    if (from.x == to.x || from.y == to.y) {
        SDL_Rect line{std::min(from.x, to.x), std::min(from.y, to.y), std::abs(to.x - from.x) + 1,
                      std::abs(to.y - from.y) + 1};
        if (cut_to_clip(renderer, line)) {
            SDL_RenderDrawLine(renderer, line.x, line.y, line.x + line.w - 1, line.y + line.h - 1);
        }
        return;
    }
    SDL_RenderDrawLine(renderer, from.x, from.y, to.x, to.y);
}

void SDLRenderer::draw_dotted_line(Point start, int length, bool vertical) {
    std::vector<SDL_Point> dots;
    for (int offset = 0; offset <= length; offset += dot_spacing) {
        if (vertical) {
            dots.push_back({start.x, start.y + offset});
        } else {
            dots.push_back({start.x + offset, start.y});
        }
    }
    if (!dots.empty()) {
        SDL_RenderDrawPoints(renderer, dots.data(), static_cast<int>(dots.size()));
    }
}

void SDLRenderer::draw_rect(Rect rect) {
    const SDL_Rect area = to_sdl(rect);
    SDL_RenderDrawRect(renderer, &area);
}

void SDLRenderer::fill_rect(Rect rect) {
    // An empty rectangle draws nothing, as on OpenGL; SDL's software renderer would fill a
    // line of pixels for it.
    if (rect.width <= 0 || rect.height <= 0) {
        return;
    }
    SDL_Rect area = to_sdl(rect);
    if (cut_to_clip(renderer, area)) {
        SDL_RenderFillRect(renderer, &area);
    }
}

Rect SDLRenderer::draw_text(Point position, Font& font, const std::string& text) {
    const RenderedText rendered = render_text(font, text, false);
    if (rendered.page) {
        const Rect result{position.x, position.y, rendered.area.width, rendered.area.height};
        copy(*rendered.page, rendered.area, result);
        return result;
    }
    if (!rendered.texture) {
        return Rect{position.x, position.y, 0, 0};
    }
    const Rect result{position.x, position.y, rendered.texture->width(),
                      rendered.texture->height()};
    copy(*rendered.texture, Rect{}, result);
    return result;
}

void SDLRenderer::prepare_text(Font& font, const std::string& text) {
    render_text(font, text, true);
}

// Only readied texts are written to the shared pages. Writing a page that this frame or the last
// has drawn from makes the renderer finish that drawing first, which a text that changes every
// second (a timer) would do in every frame it changes; such texts keep textures of their own.
SDLRenderer::RenderedText SDLRenderer::render_text(Font& font, const std::string& text,
                                                   bool into_pages) {
    auto* sdl_font = dynamic_cast<SDLFont*>(&font);
    if (!sdl_font) {
        throw std::runtime_error("SDLRenderer::draw_text: given Font is not an SDLFont");
    }
    if (!sdl_font->handle() || text.empty()) {
        return {};
    }
    forget_text_of_lost_device();
    const uint64_t face = sdl_font->face();
    const uint32_t rgb =
        uint32_t(draw_color[0]) << 16 | uint32_t(draw_color[1]) << 8 | draw_color[2];
    if (const auto placed = text_atlas.find(face, rgb, text)) {
        return {atlas_pages[placed->page].get(), placed->area, nullptr};
    }
    if (SDLTexture* rendered = text_cache.find(face, text, rgb)) {
        return {nullptr, {}, rendered};
    }
    const SDL_Color colour{draw_color[0], draw_color[1], draw_color[2], 255};
    SDL_Texture* handle = nullptr;
    if (SDL_Surface* surface = TTF_RenderUTF8_Blended(sdl_font->handle(), text.c_str(), colour)) {
        const auto placed = atlas_usable && into_pages
                                ? text_atlas.place(face, rgb, text, surface->w, surface->h)
                                : std::nullopt;
        if (placed && copy_to_atlas(*placed, surface)) {
            SDL_FreeSurface(surface);
            return {atlas_pages[placed->page].get(), placed->area, nullptr};
        }
        handle = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_FreeSurface(surface);
    }
    return {nullptr, {}, text_cache.insert(face, text, rgb, std::make_unique<SDLTexture>(handle))};
}

// Where a page cannot be made or written, texts go to textures of their own from then on.
bool SDLRenderer::copy_to_atlas(const TextAtlas::Placement& placed, SDL_Surface* surface) {
    if (!write_atlas_page(placed, surface)) {
        atlas_usable = false;
        text_atlas.clear();
        atlas_pages.clear();
        return false;
    }
    return true;
}

bool SDLRenderer::write_atlas_page(const TextAtlas::Placement& placed, SDL_Surface* surface) {
    const int side = text_atlas.page_side();
    if (placed.page >= atlas_pages.size()) {
        SDL_Texture* handle = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                SDL_TEXTUREACCESS_STATIC, side, side);
        if (!handle) {
            return false;
        }
        SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(handle, SDL_ScaleModeNearest);
        atlas_pages.push_back(std::make_unique<SDLTexture>(handle));
    }
    SDL_Texture* page = atlas_pages[placed.page]->handle();
    SDL_Surface* pixels = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                              ? surface
                              : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!pixels) {
        return false;
    }
    const SDL_Rect area = to_sdl(placed.area);
    const bool written = SDL_UpdateTexture(page, &area, pixels->pixels, pixels->pitch) == 0;
    if (pixels != surface) {
        SDL_FreeSurface(pixels);
    }
    return written;
}

// Lost devices take the pixels of every texture with them.
void SDLRenderer::forget_text_of_lost_device() {
    const uint64_t lost = targets_lost.load();
    if (lost == text_generation) {
        return;
    }
    text_generation = lost;
    text_cache.clear();
    text_atlas.clear();
    atlas_pages.clear();
}

void SDLRenderer::copy(Texture& texture, Rect source, Rect destination) {
    auto* sdl_texture = dynamic_cast<SDLTexture*>(&texture);
    if (!sdl_texture) {
        throw std::runtime_error("SDLRenderer::copy: given Texture is not an SDLTexture");
    }
    if (!sdl_texture->handle()) {
        return;
    }
    const SDL_Rect from = to_sdl(source);
    const SDL_Rect to = to_sdl(destination);
    SDL_RenderCopy(renderer, sdl_texture->handle(), is_whole(source) ? nullptr : &from,
                   is_whole(destination) ? nullptr : &to);
}

std::unique_ptr<Texture> SDLRenderer::create_texture(const PixelImage& image) {
    if (image.width <= 0 || image.height <= 0) {
        return std::make_unique<SDLTexture>(nullptr);
    }
    // Written by index rather than appended: a large puzzle's likeness has a million pixels.
    std::vector<uint32_t> pixels(image.pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const Color& color = image.pixels[i];
        pixels[i] = 0xFF000000u | uint32_t(color.r & 0xFF) << 16 | uint32_t(color.g & 0xFF) << 8 |
                    uint32_t(color.b & 0xFF);
    }
    SDL_Texture* handle = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (handle) {
        SDL_SetTextureScaleMode(handle, SDL_ScaleModeNearest);
        if (SDL_UpdateTexture(handle, nullptr, pixels.data(),
                              image.width * static_cast<int>(sizeof(uint32_t))) != 0) {
            SDL_DestroyTexture(handle);
            handle = nullptr;
        }
    }
    // A texture the renderer could not make draws nothing, like an image that failed to load.
    return std::make_unique<SDLTexture>(handle);
}

void SDLRenderer::set_draw_color(Color color) {
    draw_color = {static_cast<uint8_t>(color.r), static_cast<uint8_t>(color.g),
                  static_cast<uint8_t>(color.b), 255};
    SDL_SetRenderDrawColor(renderer, draw_color[0], draw_color[1], draw_color[2], draw_color[3]);
}

void SDLRenderer::set_clip_rect(Rect rect) {
    const SDL_Rect area = to_sdl(rect);
    SDL_RenderSetClipRect(renderer, &area);
}

void SDLRenderer::clear_clip_rect() {
    SDL_RenderSetClipRect(renderer, nullptr);
}

void SDLRenderer::set_viewport(Rect rect) {
    const SDL_Rect area = to_sdl(rect);
    SDL_RenderSetViewport(renderer, &area);
}

void SDLRenderer::clear_viewport() {
    SDL_RenderSetViewport(renderer, nullptr);
}

std::unique_ptr<Texture> SDLRenderer::create_target(int width, int height) {
    SDL_RendererInfo info;
    if (width <= 0 || height <= 0 || SDL_GetRendererInfo(renderer, &info) != 0 ||
        !(info.flags & SDL_RENDERER_TARGETTEXTURE)) {
        return nullptr;
    }
    SDL_Texture* handle = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_TARGET, width, height);
    if (!handle) {
        return nullptr;
    }
    // Copied as it stands: a cached picture is opaque and shown pixel for pixel.
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(handle, SDL_ScaleModeNearest);
    return std::make_unique<SDLTexture>(handle);
}

void SDLRenderer::set_target(Texture* target) {
    SDL_Texture* handle = nullptr;
    if (target) {
        auto* sdl_texture = dynamic_cast<SDLTexture*>(target);
        if (!sdl_texture) {
            throw std::runtime_error("SDLRenderer::set_target: given Texture is not an SDLTexture");
        }
        handle = sdl_texture->handle();
    }
    SDL_SetRenderTarget(renderer, handle);
}

int SDLRenderer::max_texture_size() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) {
        return 0;
    }
    if (info.max_texture_width == 0 || info.max_texture_height == 0) {
        return std::max(info.max_texture_width, info.max_texture_height);
    }
    return std::min(info.max_texture_width, info.max_texture_height);
}

int SDLRenderer::watch_target_loss(void* self, SDL_Event* event) {
    if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET) {
        ++static_cast<SDLRenderer*>(self)->targets_lost;
    }
    return 0;
}

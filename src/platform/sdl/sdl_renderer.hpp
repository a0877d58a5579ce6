// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/renderer.hpp"
#include "platform/sdl/text_atlas.hpp"
#include "platform/sdl/text_texture_cache.hpp"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
class SDLWindow;

class SDLRenderer : public Renderer {
public:
    // Throws SDLError "SDL_CreateRenderer" when no renderer can be created for the window.
    explicit SDLRenderer(SDLWindow& window);
    ~SDLRenderer() override;
    SDLRenderer(const SDLRenderer&) = delete;
    SDLRenderer& operator=(const SDLRenderer&) = delete;

    void present() override;
    void clear() override;
    void draw_point(Point point) override;
    void draw_line(Point from, Point to) override;
    void draw_dotted_line(Point start, int length, bool vertical) override;
    void draw_rect(Rect rect) override;
    void fill_rect(Rect rect) override;
    Rect draw_text(Point position, Font& font, const std::string& text) override;
    void prepare_text(Font& font, const std::string& text) override;
    void copy(Texture& texture, Rect source, Rect destination) override;
    std::unique_ptr<Texture> create_texture(const PixelImage& image) override;
    void set_draw_color(Color color) override;
    void set_clip_rect(Rect rect) override;
    void clear_clip_rect() override;
    void set_viewport(Rect rect) override;
    void clear_viewport() override;
    std::unique_ptr<Texture> create_target(int width, int height) override;
    void set_target(Texture* target) override;
    int max_texture_size() const override;
    uint64_t target_generation() const override { return targets_lost.load(); }

    SDL_Renderer* handle() const { return renderer; }

private:
    SDL_Renderer* renderer = nullptr;
    // red, green, blue, alpha; alpha stays opaque
    std::array<uint8_t, 4> draw_color{0, 0, 0, 255};
    // Short texts share the atlas's pages; the others get textures of their own, up to
    // 64 MiB of them.
    TextTextureCache text_cache{4096, 16 * 1024 * 1024};
    // 1 MiB a page: a face (every clue size met while zooming is one) takes at most 4, and
    // all faces together at most 16.
    static constexpr int atlas_page_side = 512;
    static constexpr std::size_t atlas_pages_per_face = 4;
    static constexpr std::size_t most_atlas_pages = 16;
    TextAtlas text_atlas{atlas_page_side, atlas_pages_per_face, most_atlas_pages};
    std::vector<std::unique_ptr<SDLTexture>> atlas_pages;
    bool atlas_usable = true;
    // The count of lost targets when the rendered texts were made.
    uint64_t text_generation = 0;
    // A rendered text: an area of an atlas page, or a texture of its own (whose handle is null
    // where it could not be rendered), or neither for nothing to draw.
    struct RenderedText {
        SDLTexture* page = nullptr;
        Rect area;
        SDLTexture* texture = nullptr;
    };
    RenderedText render_text(Font& font, const std::string& text, bool into_pages);
    bool copy_to_atlas(const TextAtlas::Placement& placed, SDL_Surface* surface);
    bool write_atlas_page(const TextAtlas::Placement& placed, SDL_Surface* surface);
    void forget_text_of_lost_device();
    // Counted from SDL's event watch, which may run on whichever thread pumps the events.
    std::atomic<uint64_t> targets_lost{0};
    static int watch_target_loss(void* self, union SDL_Event* event);
};

#pragma once

#include "platform/renderer.hpp"
#include "platform/sdl/text_texture_cache.hpp"

#include <array>
#include <atomic>
#include <cstdint>

struct SDL_Renderer;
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
    TextTextureCache text_cache{4096};
    // Counted from SDL's event watch, which may run on whichever thread pumps the events.
    std::atomic<uint64_t> targets_lost{0};
    static int watch_target_loss(void* self, union SDL_Event* event);
};

// SPDX-License-Identifier: GPL-3.0-or-later
// Text drawn through the renderer's shared pages must look exactly like the same text
// rendered into a texture of its own.
#include "platform/sdl/sdl_font.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "sdl_session.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Draws one list of texts in two ways, through the renderer's draw_text() and with SDL_ttf using a
// new texture for each text, and compares the two pictures pixel by pixel. samples() fixes texts,
// colours and places for both, so only the way of drawing can make a difference. Each way clears
// the window, draws, and takes its picture with pixels(). The font is resized once before each
// pair, so both ways use the same size.
constexpr int window_width = 320;
constexpr int window_height = 200;
// Glyph edges blend into this colour, so the comparison covers their alpha as well.
const Color background{200, 180, 90};

struct Sample {
    std::string text;
    Color color;
    Point at;
};

std::vector<Sample> samples() {
    std::vector<Sample> list;
    // A grid of eight columns and six rows. For i = 10 the text is "70", black, in column 2 of row
    // 1, at (78, 32). As 7 and 101 share no factor, the 48 numbers all differ.
    for (int i = 0; i < 48; ++i) {
        const Color color = i % 3 == 0 ? Color{220, 30, 30} : colors::black;
        list.push_back({std::to_string(i * 7 % 101), color, {(i % 8) * 38 + 2, (i / 8) * 30 + 2}});
    }
    // Too long for a page: drawn from a texture of its own.
    list.push_back({std::string(60, '8'), colors::black, {-40, 180}});
    return list;
}

class SDLTextDrawing : public ::testing::Test {
protected:
    static void SetUpTestSuite() { video = start_offscreen_video(); }
    static void TearDownTestSuite() { video.reset(); }

    void SetUp() override {
        WindowSettings settings;
        settings.width = window_width;
        settings.height = window_height;
        settings.title = "text";
        window = video->create_window(settings);
        renderer = video->create_renderer(*window);
        font = video->load_font(std::string(TAVLO_BINARY_DIR) + "/fonts/FreeSans.ttf", 12);
    }

    SDL_Renderer* handle() { return dynamic_cast<SDLRenderer&>(*renderer).handle(); }

    std::vector<uint32_t> pixels() {
        std::vector<uint32_t> read(static_cast<std::size_t>(window_width) * window_height);
        // Read before presenting, since SDL leaves the back buffer undefined after a present. The
        // last argument is the length of a row in bytes: 320 * 4 = 1280.
        SDL_RenderReadPixels(handle(), nullptr, SDL_PIXELFORMAT_ARGB8888, read.data(),
                             window_width * 4);
        renderer->present();
        return read;
    }

    void clear() {
        renderer->set_draw_color(background);
        renderer->clear();
    }

    std::vector<uint32_t> drawn_by_renderer(bool prepared_first) {
        clear();
        if (prepared_first) {
            for (const Sample& sample : samples()) {
                // The colour is set before the text is readied, just as before drawing, because a
                // text kept for one colour does not serve another.
                renderer->set_draw_color(sample.color);
                renderer->prepare_text(*font, sample.text);
            }
            // Every draw below sets its own colour, so this one must not show in the texts.
            renderer->set_draw_color(background);
        }
        for (const Sample& sample : samples()) {
            renderer->set_draw_color(sample.color);
            renderer->draw_text(sample.at, *font, sample.text);
        }
        return pixels();
    }

    std::vector<uint32_t> drawn_one_texture_each() {
        clear();
        TTF_Font* ttf = dynamic_cast<SDLFont&>(*font).handle();
        for (const Sample& sample : samples()) {
            const SDL_Color colour{static_cast<uint8_t>(sample.color.r),
                                   static_cast<uint8_t>(sample.color.g),
                                   static_cast<uint8_t>(sample.color.b), 255};
            SDL_Surface* surface = TTF_RenderUTF8_Blended(ttf, sample.text.c_str(), colour);
            SDL_Texture* texture = SDL_CreateTextureFromSurface(handle(), surface);
            // The target has exactly the surface's size, so nothing is scaled and each pixel can
            // be compared.
            const SDL_Rect to{sample.at.x, sample.at.y, surface->w, surface->h};
            SDL_RenderCopy(handle(), texture, nullptr, &to);
            SDL_DestroyTexture(texture);
            SDL_FreeSurface(surface);
        }
        return pixels();
    }

    static inline std::unique_ptr<SDLVideoSystem> video;
    // Members are destroyed in reverse order: the font and the renderer go before the window the
    // renderer draws into.
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Font> font;
};

} // namespace

// More sizes than the pages hold: the later ones reuse wiped pages, and a size met again
// draws from whatever its texts were kept in. In the second round the texts are readied
// before they are drawn.
TEST_F(SDLTextDrawing, SharedPagesDrawTextsAsTexturesOfTheirOwnWould) {
    // Two rounds of 21 sizes make 42 comparisons, all with the same renderer, so what it kept from
    // earlier sizes stays in play.
    for (int round = 0; round < 2; ++round) {
        for (int point_size = 6; point_size <= 26; ++point_size) {
            SCOPED_TRACE("round " + std::to_string(round) + ", " + std::to_string(point_size) +
                         " pt");
            font->resize(point_size);
            const std::vector<uint32_t> expected = drawn_one_texture_each();
            const std::vector<uint32_t> drawn = drawn_by_renderer(round == 1);
            int differing = 0;
            for (std::size_t i = 0; i < drawn.size(); ++i) {
                // Adds 1 for each pixel that differs. One count makes a readable failure, where
                // comparing the vectors could print much of 64000 values.
                differing += drawn[i] != expected[i];
            }
            EXPECT_EQ(differing, 0);
        }
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL implementations of the video interfaces, drawn into an offscreen window.
#include "platform/sdl/sdl_font.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "platform/sdl/sdl_texture.hpp"
#include "platform/sdl/sdl_window.hpp"
#include "sdl_session.hpp"
#include "support/fake_font.hpp"
#include "support/fake_texture.hpp"
#include "support/recording_renderer.hpp"

#include <SDL.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Runs the SDL window, renderer, texture and font classes on a real offscreen window of 64 x 48
// and judges drawing by reading pixels back. Each test gets a new window and renderer, cleared to
// white with black as the draw colour, so drawn and untouched pixels are easy to tell apart. The
// later tests turn to failures: a font that cannot be opened, and objects of another
// implementation passed to the SDL ones. Fonts are read from the build tree and images from the
// source tree.
const std::string fonts_dir = std::string(TAVLO_BINARY_DIR) + "/fonts";
const std::string images_dir = std::string(TAVLO_SOURCE_DIR) + "/data/images";

class SDLVideo : public ::testing::Test {
protected:
    static void SetUpTestSuite() { video = start_offscreen_video(); }
    static void TearDownTestSuite() { video.reset(); }

    void SetUp() override {
        WindowSettings settings;
        settings.width = 64;
        settings.height = 48;
        settings.title = "test";
        window = video->create_window(settings);
        renderer = video->create_renderer(*window);
        renderer->set_draw_color(colors::white);
        renderer->clear();
        renderer->set_draw_color(colors::black);
    }

    // The cast is to a reference, so it throws std::bad_cast if the renderer is of another class,
    // and never gives null.
    SDL_Renderer* handle() { return dynamic_cast<SDLRenderer&>(*renderer).handle(); }

    Color pixel(int x, int y) {
        uint8_t rgba[4] = {};
        const SDL_Rect one{x, y, 1, 1};
        // RGBA32 means the bytes lie in memory as red, green, blue, alpha on any byte order, so
        // rgba[0] is red. The pixel is read from what has been drawn so far, without a present.
        SDL_RenderReadPixels(handle(), &one, SDL_PIXELFORMAT_RGBA32, rgba, 4);
        return Color(rgba[0], rgba[1], rgba[2]);
    }

    static inline std::unique_ptr<SDLVideoSystem> video;
    // The renderer is declared after its window and so is destroyed before it.
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
};

TEST_F(SDLVideo, WindowModesAndUnknownModeIsPlainResizable) {
    // Every window may use a high-density display at its full resolution.
    constexpr uint32_t plain = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    EXPECT_EQ(SDLWindow::flags_for_mode(WINDOW_NORMAL), plain);
    EXPECT_EQ(SDLWindow::flags_for_mode(WINDOW_MAXIMISED), plain | SDL_WINDOW_MAXIMIZED);
    EXPECT_EQ(SDLWindow::flags_for_mode(WINDOW_FULLSCREEN), plain | SDL_WINDOW_FULLSCREEN);
    EXPECT_EQ(SDLWindow::flags_for_mode(WINDOW_DESKTOP_FULLSCREEN),
              plain | SDL_WINDOW_FULLSCREEN_DESKTOP);
    // A value that is none of the modes falls back to the plain flags instead of failing.
    EXPECT_EQ(SDLWindow::flags_for_mode(5), plain);
    EXPECT_EQ(window->width(), 64);
    EXPECT_EQ(window->height(), 48);
}

TEST_F(SDLVideo, DottedLineHasADotEveryThirdPixelUpToTheLength) {
    // The length is the largest offset a dot may have. Lengths 7 and 6 both give offsets 0, 3 and
    // 6, so dots at x = 2, 5 and 8; the next, at x = 11, lies past both.
    renderer->draw_dotted_line({2, 5}, 7, false);
    renderer->draw_dotted_line({2, 10}, 6, false);
    // Length 0 still has the dot at its start, while a negative length has none.
    renderer->draw_dotted_line({20, 20}, 0, true);
    renderer->draw_dotted_line({30, 20}, -1, true);
    for (int x = 2; x <= 10; ++x) {
        const bool dot = (x - 2) % 3 == 0 && x <= 8;
        EXPECT_EQ(pixel(x, 5) == colors::black, dot) << "length 7, x " << x;
        EXPECT_EQ(pixel(x, 10) == colors::black, dot) << "length 6, x " << x;
    }
    EXPECT_EQ(pixel(20, 20), colors::black);
    EXPECT_EQ(pixel(20, 21), colors::white);
    EXPECT_EQ(pixel(30, 20), colors::white);
}

TEST_F(SDLVideo, MissingImageIsAnEmptyTextureThatDrawsNothing) {
    // Loading does not throw: the caller gets a texture object it can measure and copy like any
    // other.
    auto texture = video->load_image(*renderer, images_dir + "/no-such-picture.png");
    EXPECT_EQ(texture->width(), 0);
    EXPECT_EQ(texture->height(), 0);
    // Empty rectangles would mean the whole window, so any drawing at all would reach the pixel
    // checked below.
    renderer->copy(*texture, {}, {});
    EXPECT_EQ(pixel(10, 10), colors::white);
}

TEST_F(SDLVideo, ZeroSizedRectanglesInCopyMeanTheWholeTextureAndTarget) {
    SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(red, nullptr, SDL_MapRGBA(red->format, 255, 0, 0, 255));
    SDLTexture solid(SDL_CreateTextureFromSurface(handle(), red));
    // The texture holds its own copy of the pixels, so the surface can go at once.
    SDL_FreeSurface(red);
    EXPECT_EQ(solid.width(), 2);
    // Source of height 0: the whole texture; destination of width 0: the whole window.
    renderer->copy(solid, {0, 0, 1, 0}, {10, 10, 0, 5});
    // Opposite corners are red, so the target's position (10, 10) and height 5 were dropped along
    // with its zero width.
    EXPECT_EQ(pixel(0, 0), colors::red);
    EXPECT_EQ(pixel(63, 47), colors::red);
}

TEST_F(SDLVideo, TextIsDrawnAtItsTopLeftAndEmptyTextDrawsNothing) {
    auto font = video->load_font(fonts_dir + "/FreeSans.ttf", 18);
    // Even without drawing, the result keeps the position asked for, with a size of 0 x 0.
    const Rect empty = renderer->draw_text({5, 6}, *font, "");
    EXPECT_EQ(empty, (Rect{5, 6, 0, 0}));
    EXPECT_EQ(pixel(0, 0), colors::white);

    int width = 0;
    int height = 0;
    font->text_size("Hi", &width, &height);
    const Rect drawn = renderer->draw_text({4, 3}, *font, "Hi");
    EXPECT_EQ(drawn, (Rect{4, 3, width, height}));
    int dark = 0;
    for (int y = drawn.y; y < drawn.y + drawn.height; ++y) {
        for (int x = drawn.x; x < drawn.x + drawn.width; ++x) {
            // Black on white gives greys only, so the red channel alone tells how dark a pixel is.
            dark += pixel(x, y).r < 128;
        }
    }
    // A loose bound: the exact number of dark pixels depends on how the glyph edges are smoothed.
    EXPECT_GT(dark, 10);
}

TEST_F(SDLVideo, FailedResizeLeavesTheFontClosedAndNamesThePath) {
    const std::string missing = fonts_dir + "/Missing.ttf";
    try {
        video->load_font(missing, 12);
        // FAIL returns from the test and throws nothing, so the handler below cannot swallow it.
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "SDLFont::resize: Could not open font " + missing);
    }

    // A font whose file disappears after opening: the old handle is closed before reopening.
    const std::string copy = testing::TempDir() + "tavlo-vanishing-font.ttf";
    // A copy is used because the test deletes the file. Overwriting lets it start even if an
    // earlier run left its copy behind.
    std::filesystem::copy_file(fonts_dir + "/FreeSans.ttf", copy,
                               std::filesystem::copy_options::overwrite_existing);
    SDLFont font(copy, 12);
    ASSERT_NE(font.handle(), nullptr);
    std::filesystem::remove(copy);
    EXPECT_THROW(font.resize(20), std::runtime_error);
    EXPECT_EQ(font.handle(), nullptr);
    // No measurement gives -7, so finding it again shows that text_size() on a closed font leaves
    // its outputs as they were.
    int width = -7;
    int height = -7;
    font.text_size("x", &width, &height);
    EXPECT_EQ(width, -7);
    EXPECT_EQ(height, -7);
}

TEST_F(SDLVideo, ForeignImplementationsAreRefusedWithTheirMessages) {
    RecordingRenderer recording;
    FakeFont fake_font;
    FakeTexture fake_texture(4, 4);
    // Runs the action and requires a std::runtime_error with exactly this message. A bare
    // reference cast would not do: its std::bad_cast is not a runtime_error and would escape the
    // handler.
    auto expect_message = [](auto action, const std::string& message) {
        try {
            action();
            ADD_FAILURE() << "no exception for " << message;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), message);
        }
    };
    expect_message([&] { video->load_image(recording, images_dir + "/tavlo.png"); },
                   "SDLVideoSystem::load_image: given Renderer is not an SDLRenderer");
    expect_message(
        [&] {
            renderer->draw_text({0, 0}, fake_font, "x");
        },
        "SDLRenderer::draw_text: given Font is not an SDLFont");
    expect_message([&] { renderer->copy(fake_texture, {}, {}); },
                   "SDLRenderer::copy: given Texture is not an SDLTexture");
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The renderer cuts rectangles and level lines to the clip before SDL draws them; what ends
// up on screen must be exactly what SDL's own clipping of the whole shape gives.
#include "platform/sdl/sdl_renderer.hpp"
#include "sdl_session.hpp"

#include <SDL.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr int window_width = 160;
constexpr int window_height = 100;
// Covers columns 20 to 119 and rows 15 to 74, with window left on every side so that drawing
// outside the clip would show.
const Rect clip{20, 15, 100, 60};

// One shape to draw both ways. The line flag decides whether the rectangle or the two points are
// used; the other part is left at its default.
struct Shape {
    std::string name;
    bool line;
    Rect rect;      // for a rectangle
    Point from, to; // for a line
    // SDL's software renderer fills a rectangle of no width as a line of pixels, where
    // OpenGL draws nothing; the renderer draws nothing for it on either.
    bool empty = false;
};

// Shapes inside, across, along and outside the clip's edges. The last row inside is 15 + 60 - 1 =
// 74, so a line at 75 must leave no pixel. The slanted line is neither level nor upright.
std::vector<Shape> shapes() {
    return {
        {"rect inside", false, {30, 20, 10, 10}, {}, {}},
        {"rect over the left and top edges", false, {5, 3, 30, 20}, {}, {}},
        {"rect over the right and bottom edges", false, {100, 60, 40, 40}, {}, {}},
        {"rect tens of thousands of pixels long", false, {48, -30000, 3, 60000}, {}, {}},
        {"rect outside", false, {130, 80, 10, 10}, {}, {}},
        {"rect of no width", false, {40, 30, 0, 10}, {}, {}, true},
        {"level line across", true, {}, {-20000, 40}, {20000, 40}},
        {"level line drawn right to left", true, {}, {150, 41}, {0, 41}},
        {"upright line across", true, {}, {60, 30000}, {60, -30000}},
        {"line on the clip's first row", true, {}, {0, clip.y}, {200, clip.y}},
        {"line on the clip's last row",
         true,
         {},
         {0, clip.y + clip.height - 1},
         {200, clip.y + clip.height - 1}},
        {"line just below the clip",
         true,
         {},
         {0, clip.y + clip.height},
         {200, clip.y + clip.height}},
        {"line ending inside", true, {}, {70, 0}, {70, 50}},
        {"line outside", true, {}, {5, 5}, {5, 90}},
        {"a single point", true, {}, {50, 50}, {50, 50}},
        {"slanted line", true, {}, {0, 0}, {150, 90}},
    };
}

// Runs each test once per SDL render driver named by the parameter. The video system is shared by
// the suite, while every test has its own window and renderer.
class SDLClippedDrawing : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() { video = start_offscreen_video(); }
    static void TearDownTestSuite() { video.reset(); }

    // The hint has to be set before create_renderer(), since SDL reads it when it picks a driver.
    void SetUp() override {
        // Over the suite's own choice, which the environment makes.
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, GetParam(), SDL_HINT_OVERRIDE);
        WindowSettings settings;
        settings.width = window_width;
        settings.height = window_height;
        settings.title = "clip";
        window = video->create_window(settings);
        // A machine without this driver skips the test instead of failing it. TearDown() still
        // runs after the skip.
        try {
            renderer = video->create_renderer(*window);
        } catch (const std::exception&) {
            GTEST_SKIP() << "no " << GetParam() << " renderer here";
        }
    }
    void TearDown() override {
        // Puts the software driver back, so that later tests in the same process do not inherit
        // this test's choice.
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
    }

    // SDL's own renderer beneath the wrapper, needed to draw the reference shapes and to read
    // pixels.
    SDL_Renderer* handle() { return dynamic_cast<SDLRenderer&>(*renderer).handle(); }

    // Draws on a fresh background with the clip set and returns the whole window, 160 * 100
    // pixels. Both ways of drawing go through here, so colours and clip are the same and only the
    // callback differs.
    std::vector<uint32_t> drawn(const std::function<void()>& draw) {
        SDL_RenderSetClipRect(handle(), nullptr);
        renderer->set_draw_color({230, 230, 230});
        renderer->clear();
        renderer->set_clip_rect(clip);
        renderer->set_draw_color({20, 40, 200});
        draw();
        renderer->clear_clip_rect();
        std::vector<uint32_t> read(static_cast<std::size_t>(window_width) * window_height);
        // Read before present(), because SDL does not promise what the back buffer holds
        // afterwards. A row is 160 * 4 = 640 bytes, with four bytes to an ARGB pixel.
        SDL_RenderReadPixels(handle(), nullptr, SDL_PIXELFORMAT_ARGB8888, read.data(),
                             window_width * 4);
        renderer->present();
        return read;
    }

    static inline std::unique_ptr<SDLVideoSystem> video;
    // The renderer is declared after its window and is therefore destroyed before it.
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
};

} // namespace

TEST_P(SDLClippedDrawing, ShapesCutToTheClipLookAsSDLClipsThem) {
    for (const Shape& shape : shapes()) {
        SCOPED_TRACE(shape.name);
        const std::vector<uint32_t> cut = drawn([&] {
            if (shape.line) {
                renderer->draw_line(shape.from, shape.to);
            } else {
                renderer->fill_rect(shape.rect);
            }
        });
        // The reference: SDL gets the uncut shape and clips it itself, with the clip and colour
        // that drawn() has set.
        const std::vector<uint32_t> whole = drawn([&] {
            // Leaves just the background as the reference, so that the same result is expected of
            // both drivers.
            if (shape.empty) {
                return;
            }
            if (shape.line) {
                SDL_RenderDrawLine(handle(), shape.from.x, shape.from.y, shape.to.x, shape.to.y);
            } else {
                const SDL_Rect area{shape.rect.x, shape.rect.y, shape.rect.width,
                                    shape.rect.height};
                SDL_RenderFillRect(handle(), &area);
            }
        });
        // Counting the differences gives one failure per shape instead of up to 16000.
        int differing = 0;
        for (std::size_t i = 0; i < cut.size(); ++i) {
            differing += cut[i] != whole[i];
        }
        EXPECT_EQ(differing, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, SDLClippedDrawing, testing::Values("software", "opengl"));

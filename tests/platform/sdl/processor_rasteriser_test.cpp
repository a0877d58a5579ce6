// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/processor_rasteriser.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "sdl_session.hpp"

#include <SDL.h>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

TEST(ProcessorRasteriser, KnowsMesasSoftwareDevicesFromGraphicsChips) {
    const struct {
        const char* device;
        bool on_processor;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 Software Rasterizer", true},
        {"Gallium 0.4 on SWRAST", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(is_processor_rasteriser(c.device), c.on_processor) << c.device;
    }
}

namespace {

// Opens a window with no renderer chosen: it must not be drawn through OpenGL on the
// processor, and it must draw.
void expect_a_window_that_draws() {
    auto video = start_offscreen_video();
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "", SDL_HINT_OVERRIDE);
    WindowSettings settings;
    settings.width = 64;
    settings.height = 48;
    settings.title = "device";
    auto window = video->create_window(settings);
    auto renderer = video->create_renderer(*window);
    SDL_Renderer* handle = dynamic_cast<SDLRenderer&>(*renderer).handle();
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(handle, &info), 0);
    if (std::string(info.name).find("opengl") != std::string::npos) {
        EXPECT_FALSE(is_processor_rasteriser(current_opengl_device()));
    }
    renderer->set_draw_color({200, 10, 20});
    renderer->clear();
    renderer->set_draw_color({10, 20, 230});
    renderer->fill_rect({10, 10, 5, 5});
    uint32_t pixels[2] = {};
    const SDL_Rect inside{12, 12, 1, 1};
    const SDL_Rect outside{30, 30, 1, 1};
    SDL_RenderReadPixels(handle, &inside, SDL_PIXELFORMAT_ARGB8888, &pixels[0], 4);
    SDL_RenderReadPixels(handle, &outside, SDL_PIXELFORMAT_ARGB8888, &pixels[1], 4);
    EXPECT_EQ(pixels[0], 0xFF0A14E6u);
    EXPECT_EQ(pixels[1], 0xFFC80A14u);
    renderer.reset();
    window.reset();
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
}

} // namespace

// Where OpenGL would be drawn by the processor, the window gets SDL's software renderer.
TEST(ProcessorRasteriser, AWindowIsNotDrawnThroughOpenGLOnTheProcessor) {
    expect_a_window_that_draws();
}

// SDL refuses an accelerated renderer where there is no OpenGL at all; the software one
// draws instead. (OpenGL can only be taken away before a process first loads it, as when
// each test runs on its own.)
TEST(ProcessorRasteriser, WithoutOpenGLTheWindowStillDraws) {
    setenv("SDL_VIDEO_EGL_DRIVER", "/nonexistent/libEGL.so", 1);
    setenv("SDL_OPENGL_LIBRARY", "/nonexistent/libGL.so", 1);
    expect_a_window_that_draws();
    unsetenv("SDL_VIDEO_EGL_DRIVER");
    unsetenv("SDL_OPENGL_LIBRARY");
}

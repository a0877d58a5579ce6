// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/video_system.hpp"

// Brackets the lifetime of SDL, SDL2_image and SDL2_ttf.
class SDLVideoSystem : public VideoSystem {
public:
    // Throws SDLError, NoDisplayError, IMGError or TTFError for the step that failed; in the last
    // three cases SDL has been shut down again.
    SDLVideoSystem();
    ~SDLVideoSystem() override;
    SDLVideoSystem(const SDLVideoSystem&) = delete;
    SDLVideoSystem& operator=(const SDLVideoSystem&) = delete;

    std::unique_ptr<Window> create_window(const WindowSettings& settings) override;
    std::unique_ptr<Renderer> create_renderer(Window& window) override;
    std::unique_ptr<Font> load_font(const std::string& path, int point_size) override;
    // Throws std::runtime_error for a renderer that is not an SDLRenderer; an unreadable image
    // gives a 0 x 0 texture instead.
    std::unique_ptr<Texture> load_image(Renderer& renderer, const std::string& path) override;
    RgbaImage read_picture(const std::string& path) override;
    std::vector<std::string> picture_extensions() const override;
    std::vector<Rect> display_bounds() const override;
};

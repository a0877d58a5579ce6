#pragma once

#include "platform/font.hpp"
#include "platform/renderer.hpp"
#include "platform/texture.hpp"
#include "platform/window.hpp"

#include <memory>
#include <string>
#include <vector>

class VideoSystem {
public:
    virtual ~VideoSystem() = default;
    virtual std::unique_ptr<Window> create_window(const WindowSettings& settings) = 0;
    virtual std::unique_ptr<Renderer> create_renderer(Window& window) = 0;
    virtual std::unique_ptr<Font> load_font(const std::string& path, int point_size) = 0;
    virtual std::unique_ptr<Texture> load_image(Renderer& renderer, const std::string& path) = 0;
    // The desktop area of every display, in the desktop's coordinates; empty when unknown.
    virtual std::vector<Rect> display_bounds() const { return {}; }
};

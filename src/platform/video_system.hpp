// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/rgba_image.hpp"
#include "platform/font.hpp"
#include "platform/renderer.hpp"
#include "platform/texture.hpp"
#include "platform/window.hpp"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class VideoSystem {
public:
    virtual ~VideoSystem() = default;
    virtual std::unique_ptr<Window> create_window(const WindowSettings& settings) = 0;
    virtual std::unique_ptr<Renderer> create_renderer(Window& window) = 0;
    virtual std::unique_ptr<Font> load_font(const std::string& path, int point_size) = 0;
    virtual std::unique_ptr<Texture> load_image(Renderer& renderer, const std::string& path) = 0;
    // Reads a picture file (PNG, BMP, GIF) as pixels, to be turned into a puzzle. Throws when
    // the file is no picture; systems that read no pictures throw for every file.
    virtual RgbaImage read_picture(const std::string& path) {
        throw std::runtime_error("VideoSystem::read_picture: cannot read pictures: " + path);
    }
    // The file name extensions of the pictures read_picture reads, in lower case with the
    // dot (".png"); none for systems that read no pictures.
    virtual std::vector<std::string> picture_extensions() const { return {}; }
    // The desktop area of every display, in the desktop's coordinates; empty when unknown.
    virtual std::vector<Rect> display_bounds() const { return {}; }
};

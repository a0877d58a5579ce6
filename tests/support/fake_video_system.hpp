// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/video_system.hpp"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class FakeWindow : public Window {
public:
    FakeWindow(int width, int height) : window_width(width), window_height(height) {}
    int width() const override { return window_width; }
    int height() const override { return window_height; }
    bool is_shown() const override { return shown; }
    int refresh_rate() const override { return 60; }

    int window_width;
    int window_height;
    bool shown = true;
};

// Hands out fake fonts (FakeFont sized by the point size) and fake textures, and records
// what was asked for. Fonts listed in missing_fonts fail the way a missing font file does.
class FakeVideoSystem : public VideoSystem {
public:
    std::unique_ptr<Window> create_window(const WindowSettings& settings) override;
    std::unique_ptr<Renderer> create_renderer(Window& window) override;
    std::unique_ptr<Font> load_font(const std::string& path, int point_size) override;
    std::unique_ptr<Texture> load_image(Renderer& renderer, const std::string& path) override;

    std::vector<std::pair<std::string, int>> loaded_fonts; // path and point size
    std::vector<std::string> loaded_images;
    std::set<std::string> missing_fonts;
    // Size of the texture returned for a path; unknown paths give 0 x 0, like a missing file.
    std::map<std::string, std::pair<int, int>> image_sizes;
    std::vector<WindowSettings> created_windows;
};

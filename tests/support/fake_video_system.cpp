// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fake_video_system.hpp"

#include "support/fake_font.hpp"
#include "support/fake_texture.hpp"
#include "support/recording_renderer.hpp"

#include <stdexcept>

// Answers each create or load call with a new fake that the caller owns. All calls but
// create_renderer() first note their arguments in public lists for tests to read. Tests fill
// missing_fonts and image_sizes beforehand, since these steer what the loads return.
std::unique_ptr<Window> FakeVideoSystem::create_window(const WindowSettings& settings) {
    created_windows.push_back(settings);
    return std::make_unique<FakeWindow>(settings.width, settings.height);
}

std::unique_ptr<Renderer> FakeVideoSystem::create_renderer(Window&) {
    return std::make_unique<RecordingRenderer>();
}

std::unique_ptr<Font> FakeVideoSystem::load_font(const std::string& path, int point_size) {
    // Recorded before the missing check, so failed loads are listed too.
    loaded_fonts.emplace_back(path, point_size);
    if (missing_fonts.count(path)) {
        throw std::runtime_error("SDLFont::resize: Could not open font " + path);
    }
    auto font = std::make_unique<FakeFont>();
    font->resize(point_size);
    // Setting the initial size counted as a resize; clearing it leaves only later calls in the
    // count.
    font->resize_count = 0;
    return font;
}

std::unique_ptr<Texture> FakeVideoSystem::load_image(Renderer&, const std::string& path) {
    loaded_images.push_back(path);
    const auto found = image_sizes.find(path);
    if (found == image_sizes.end()) {
        return std::make_unique<FakeTexture>(0, 0, path);
    }
    return std::make_unique<FakeTexture>(found->second.first, found->second.second, path);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/processor_rasteriser.hpp"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <cctype>
#include <string>

// Recognises software OpenGL devices by name and reads the name of the current one. The first
// function takes the string the second returns; it looks for known parts anywhere in the
// lower-cased name, so version details around them do not matter, and an empty name matches none.
bool is_processor_rasteriser(std::string_view device_name) {
    std::string name(device_name);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constexpr std::array<std::string_view, 4> software = {"llvmpipe", "softpipe",
                                                          "software rasterizer", "swrast"};
    return std::any_of(software.begin(), software.end(), [&name](std::string_view part) {
        return name.find(part) != std::string::npos;
    });
}

std::string current_opengl_device() {
    if (!SDL_GL_GetCurrentContext()) {
        return {};
    }
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned gl_renderer = 0x1F01;
    // Looked up at run time through SDL, so this code needs no link to an OpenGL library; a failed
    // lookup gives an empty name.
    const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get_string ? get_string(gl_renderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : std::string();
}

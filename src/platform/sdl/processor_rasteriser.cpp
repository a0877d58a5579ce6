#include "platform/sdl/processor_rasteriser.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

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

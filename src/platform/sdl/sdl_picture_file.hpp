#pragma once

#include "model/rgba_image.hpp"

#include <string>
#include <vector>

// Reads a picture file in any format SDL2_image knows (PNG, BMP, GIF among them) as plain
// pixels. Throws IMGError when the file cannot be read as a picture.
RgbaImage read_picture_file(const std::string& path);
// The extensions (lower case, with the dot) of the picture files read_picture_file reads:
// the formats SDL2_image always decodes, and those of the optional decoders this system has.
std::vector<std::string> readable_picture_extensions();

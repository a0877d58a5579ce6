#pragma once

#include "model/rgba_image.hpp"

#include <string>

// Reads a picture file in any format SDL2_image knows (PNG, BMP, GIF among them) as plain
// pixels. Throws IMGError when the file cannot be read as a picture.
RgbaImage read_picture_file(const std::string& path);

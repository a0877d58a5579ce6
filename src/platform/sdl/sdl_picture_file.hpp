// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/rgba_image.hpp"

#include <string>
#include <vector>

// Reads a PNG, BMP or GIF picture file as plain pixels. The file's header is checked before
// anything is decoded: std::runtime_error for a file that is not a regular file, not one of
// these kinds, or a picture of more than 64 megapixels (max_picture_pixels). Throws IMGError
// when the picture cannot be decoded.
RgbaImage read_picture_file(const std::string& path);
// The extensions (lower case, with the dot) of the picture files read_picture_file reads:
// PNG, BMP and GIF, and JPEG where this system's SDL2_image has its decoder.
std::vector<std::string> readable_picture_extensions();

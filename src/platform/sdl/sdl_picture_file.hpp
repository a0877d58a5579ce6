#pragma once

#include "model/rgba_image.hpp"

#include <string>

// Reads a PNG, BMP or GIF picture file as plain pixels. The file's header is checked before
// anything is decoded: std::runtime_error for a file that is not a regular file, not one of
// these kinds, or a picture of more than 64 megapixels (max_picture_pixels). Throws IMGError
// when the picture cannot be decoded.
RgbaImage read_picture_file(const std::string& path);

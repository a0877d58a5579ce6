#pragma once

#include <string>

// Whether SDL2_image takes the file for a picture of a format it reads, by its first bytes
// (PNG, JPEG, BMP, GIF, TIFF, WebP, QOI, PNM, XPM, SVG and the rest of its list), or, for
// TGA, which has no signature, by the extension. False when the file cannot be opened.
bool is_readable_picture_kind(const std::string& path);

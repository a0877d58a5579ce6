#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The picture files the program reads, told by their first bytes.
enum class PictureKind { PNG, BMP, GIF, JPEG };

// The largest picture read: a decoder asks for the memory of the size a file's header
// claims, and a file of a few hundred bytes can claim 30000 x 30000 pixels.
inline constexpr uint64_t max_picture_pixels = 64'000'000;

struct PictureHeader {
    PictureKind kind = PictureKind::PNG;
    // The largest width and height the file claims: of the PNG or BMP picture, of the GIF's
    // screen and of every image in it.
    uint64_t width = 0;
    uint64_t height = 0;
    // The most pixels any one picture in the file claims.
    uint64_t pixels = 0;
};

// The kind and the claimed size of a picture from its bytes, without decoding it; nothing
// for bytes that are not a PNG, BMP, GIF or JPEG file. A damaged file may still fail to decode.
std::optional<PictureHeader> probe_picture(std::string_view bytes);

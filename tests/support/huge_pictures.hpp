// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small picture files whose headers claim huge pictures, as a hostile or damaged file may:
// a decoder that trusts them asks for gigabytes.
#include <cstdint>
#include <string>

namespace huge_pictures {

inline void put_little(std::string& bytes, uint64_t value, int length) {
    for (int i = 0; i < length; ++i) {
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

inline void put_big(std::string& bytes, uint64_t value, int length) {
    for (int i = length - 1; i >= 0; --i) {
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// A 54-byte BMP: the file header and the usual 40-byte information header, no pixels.
inline std::string bmp(int32_t width, int32_t height) {
    std::string bytes = "BM";
    put_little(bytes, 54, 4); // file size
    put_little(bytes, 0, 4);
    put_little(bytes, 54, 4); // where the pixels start
    put_little(bytes, 40, 4);
    put_little(bytes, static_cast<uint32_t>(width), 4);
    put_little(bytes, static_cast<uint32_t>(height), 4);
    put_little(bytes, 1, 2);  // planes
    put_little(bytes, 24, 2); // bits per pixel
    for (int i = 0; i < 6; ++i) {
        put_little(bytes, 0, 4);
    }
    return bytes;
}

// A GIF with a small screen and one image of the given size after a comment extension: the
// decoder makes a surface of the image's own size.
inline std::string gif(int screen_width, int screen_height, int width, int height) {
    std::string bytes = "GIF89a";
    put_little(bytes, static_cast<uint64_t>(screen_width), 2);
    put_little(bytes, static_cast<uint64_t>(screen_height), 2);
    bytes += std::string("\x80\x00\x00", 3); // a global table of two colours
    bytes += std::string("\x00\x00\x00\xFF\xFF\xFF", 6);
    bytes += std::string("\x21\xFE\003abc\000", 7); // a comment
    bytes += '\x2C';
    put_little(bytes, 0, 4); // left, top
    put_little(bytes, static_cast<uint64_t>(width), 2);
    put_little(bytes, static_cast<uint64_t>(height), 2);
    bytes += '\x00';                                 // no local table
    bytes += std::string("\x02\x02\x44\x01\x00", 5); // code size, one data block
    bytes += '\x3B';
    return bytes;
}

// The signature and the header chunk of a PNG of that size; no pixel data.
inline std::string png_header(uint32_t width, uint32_t height) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    put_big(bytes, 13, 4);
    bytes += "IHDR";
    put_big(bytes, width, 4);
    put_big(bytes, height, 4);
    bytes += std::string("\x01\x00\x00\x00\x00", 5); // 1 bit, grey
    put_big(bytes, 0, 4);                            // the checksum is not looked at
    return bytes;
}

} // namespace huge_pictures

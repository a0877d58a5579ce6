#include "platform/picture_header.hpp"

#include <algorithm>
#include <cstdlib>

namespace {

uint64_t byte_at(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}

uint64_t little_endian(std::string_view bytes, std::size_t at, int length) {
    uint64_t value = 0;
    for (int i = length - 1; i >= 0; --i) {
        value = value << 8 | byte_at(bytes, at + static_cast<std::size_t>(i));
    }
    return value;
}

uint64_t big_endian(std::string_view bytes, std::size_t at, int length) {
    uint64_t value = 0;
    for (int i = 0; i < length; ++i) {
        value = value << 8 | byte_at(bytes, at + static_cast<std::size_t>(i));
    }
    return value;
}

void claim(PictureHeader& header, uint64_t width, uint64_t height) {
    header.width = std::max(header.width, width);
    header.height = std::max(header.height, height);
    header.pixels = std::max(header.pixels, width * height);
}

std::optional<PictureHeader> probe_png(std::string_view bytes) {
    // The signature, then the IHDR chunk: its length, its type, the width and the height.
    if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") {
        return std::nullopt;
    }
    PictureHeader header{PictureKind::PNG};
    claim(header, big_endian(bytes, 16, 4), big_endian(bytes, 20, 4));
    return header;
}

std::optional<PictureHeader> probe_bmp(std::string_view bytes) {
    if (bytes.size() < 26) {
        return std::nullopt;
    }
    PictureHeader header{PictureKind::BMP};
    if (little_endian(bytes, 14, 4) == 12) {
        // The old OS/2 header: 16-bit sizes.
        claim(header, little_endian(bytes, 18, 2), little_endian(bytes, 20, 2));
        return header;
    }
    // Signed 32-bit sizes; a negative height means rows from the top down.
    const auto width = static_cast<int32_t>(little_endian(bytes, 18, 4));
    const auto height = static_cast<int32_t>(little_endian(bytes, 22, 4));
    claim(header, static_cast<uint64_t>(std::llabs(width)),
          static_cast<uint64_t>(std::llabs(height)));
    return header;
}

// Skips a colour table of the size a packed field gives, when its flag is set.
std::size_t after_color_table(std::size_t at, uint64_t packed) {
    return (packed & 0x80) != 0 ? at + 3 * (std::size_t{2} << (packed & 7)) : at;
}

// Skips data sub-blocks: a length byte and that many bytes, up to a length of 0.
std::size_t after_sub_blocks(std::string_view bytes, std::size_t at) {
    while (at < bytes.size() && bytes[at] != 0) {
        at += 1 + byte_at(bytes, at);
    }
    return at + 1;
}

// The screen and every image of the file: the decoder makes a surface of an image's own
// size, which may exceed the screen's.
std::optional<PictureHeader> probe_gif(std::string_view bytes) {
    if (bytes.size() < 13) {
        return std::nullopt;
    }
    PictureHeader header{PictureKind::GIF};
    claim(header, little_endian(bytes, 6, 2), little_endian(bytes, 8, 2));
    std::size_t at = after_color_table(13, byte_at(bytes, 10));
    while (at < bytes.size()) {
        const char block = bytes[at];
        if (block == 0x21 && at + 1 < bytes.size()) { // an extension: its label, then data
            at = after_sub_blocks(bytes, at + 2);
        } else if (block == 0x2C && at + 10 <= bytes.size()) { // an image
            claim(header, little_endian(bytes, at + 5, 2), little_endian(bytes, at + 7, 2));
            // The packed field, a local colour table, the code size, the image data.
            at = after_sub_blocks(bytes, after_color_table(at + 10, byte_at(bytes, at + 9)) + 1);
        } else {
            break; // the trailer, or a file cut short
        }
    }
    return header;
}

// The frame header (SOFn) of the first frame: the segments before it are skipped by their
// lengths. Markers C4 (Huffman tables), C8 and CC (arithmetic coding) are not frames.
std::optional<PictureHeader> probe_jpeg(std::string_view bytes) {
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (byte_at(bytes, at) != 0xFF) {
            return std::nullopt;
        }
        const uint64_t marker = byte_at(bytes, at + 1);
        if (marker == 0xFF) { // fill bytes before a marker
            ++at;
            continue;
        }
        const uint64_t length = big_endian(bytes, at + 2, 2);
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 &&
                           marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > bytes.size()) {
                return std::nullopt;
            }
            PictureHeader header{PictureKind::JPEG};
            claim(header, big_endian(bytes, at + 7, 2), big_endian(bytes, at + 5, 2));
            return header;
        }
        if (length < 2) {
            return std::nullopt;
        }
        at += 2 + length;
    }
    return std::nullopt;
}

} // namespace

std::optional<PictureHeader> probe_picture(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xD8\xFF")) {
        return probe_jpeg(bytes);
    }
    if (bytes.starts_with("\x89PNG\r\n\x1a\n")) {
        return probe_png(bytes);
    }
    if (bytes.starts_with("BM")) {
        return probe_bmp(bytes);
    }
    if (bytes.starts_with("GIF87a") || bytes.starts_with("GIF89a")) {
        return probe_gif(bytes);
    }
    return std::nullopt;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/sdl_picture_file.hpp"

#include "files/regular_file.hpp"
#include "platform/picture_header.hpp"
#include "platform/sdl/sdl_error.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace {

// A picture of the largest size, stored without compression, with room to spare.
constexpr std::size_t max_picture_file_size = std::size_t{512} << 20;

// Frees the surfaces on each way out, the throws included.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The file's bytes, checked before any decoder sees them: its kind, and a size within the
// limit.
std::string checked_picture_bytes(const std::string& path, PictureKind& kind) {
    ReadRefusal refusal{};
    std::optional<std::string> bytes = read_regular_file(path, max_picture_file_size, &refusal);
    if (!bytes) {
        if (refusal == ReadRefusal::TOO_LARGE) {
            throw std::runtime_error("read_picture_file: the file is larger than 512 MB");
        }
        throw std::runtime_error("read_picture_file: could not open picture file " + path);
    }
    const std::optional<PictureHeader> header = probe_picture(*bytes);
    if (!header) {
        throw std::runtime_error(
            "read_picture_file: the file is not a picture that can be read (PNG, BMP, GIF or JPEG)");
    }
    if (header->pixels > max_picture_pixels) {
        throw std::runtime_error("read_picture_file: the picture is " +
                                 std::to_string(header->width) + " \xC3\x97 " +
                                 std::to_string(header->height) +
                                 " pixels, more than the 64 megapixels a picture may have");
    }
    kind = header->kind;
    return std::move(*bytes);
}

// Decodes with the loader of the kind the header showed, never by SDL_image's own guess.
SDL_Surface* decode(const std::string& bytes, PictureKind kind) {
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (source == nullptr) {
        return nullptr;
    }
    SDL_Surface* surface = nullptr;
    switch (kind) {
    case PictureKind::PNG:
        surface = IMG_LoadPNG_RW(source);
        break;
    case PictureKind::BMP:
        surface = IMG_LoadBMP_RW(source);
        break;
    case PictureKind::GIF:
        surface = IMG_LoadGIF_RW(source);
        break;
    case PictureKind::JPEG:
        surface = IMG_LoadJPG_RW(source);
        break;
    }
    SDL_RWclose(source);
    return surface;
}

} // namespace

std::vector<std::string> readable_picture_extensions() {
    // Only the kinds whose size the header probe checks before anything is decoded.
    std::vector<std::string> extensions{".png", ".bmp", ".gif"};
    // Asking for the JPEG decoder starts it when it is there; IMG_Quit ends it.
    if ((IMG_Init(IMG_INIT_JPG) & IMG_INIT_JPG) != 0) {
        extensions.insert(extensions.end(), {".jpg", ".jpeg"});
    }
    return extensions;
}

RgbaImage read_picture_file(const std::string& path) {
    // Each copy of the picture goes as soon as the next is made: at most two are held.
    PictureKind kind{};
    std::string bytes = checked_picture_bytes(path, kind);
    Surface loaded(decode(bytes, kind));
    std::string().swap(bytes);
    if (!loaded) {
        throw IMGError("IMG_Load");
    }
    // RGBA32 is the byte order R, G, B, A whatever the machine's endianness.
    Surface pixels(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    loaded.reset();
    if (!pixels) {
        throw SDLError("SDL_ConvertSurfaceFormat");
    }
    RgbaImage image;
    image.width = pixels->w;
    image.height = pixels->h;
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    SDL_LockSurface(pixels.get());
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(&image.pixels[static_cast<std::size_t>(y) * image.width],
                    static_cast<const uint8_t*>(pixels->pixels) + y * pixels->pitch,
                    static_cast<std::size_t>(image.width) * sizeof(RgbaPixel));
    }
    SDL_UnlockSurface(pixels.get());
    return image;
}

#include "platform/sdl/sdl_picture_file.hpp"

#include "platform/sdl/sdl_error.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <cstring>
#include <memory>

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

} // namespace

std::vector<std::string> readable_picture_extensions() {
    std::vector<std::string> extensions{".png", ".tif", ".tiff", ".bmp", ".gif", ".tga", ".pbm",
                                        ".pgm", ".ppm", ".pnm",  ".xpm", ".pcx", ".qoi", ".svg",
                                        ".lbm", ".iff", ".ico",  ".cur", ".xcf"};
    // Asking for the optional decoders starts those that are there; IMG_Quit ends them.
    const int optional = IMG_Init(IMG_INIT_JPG | IMG_INIT_WEBP | IMG_INIT_AVIF | IMG_INIT_JXL);
    if (optional & IMG_INIT_JPG) {
        extensions.insert(extensions.end(), {".jpg", ".jpeg"});
    }
    if (optional & IMG_INIT_WEBP) {
        extensions.push_back(".webp");
    }
    if (optional & IMG_INIT_AVIF) {
        extensions.push_back(".avif");
    }
    if (optional & IMG_INIT_JXL) {
        extensions.push_back(".jxl");
    }
    return extensions;
}

RgbaImage read_picture_file(const std::string& path) {
    Surface loaded(IMG_Load(path.c_str()));
    if (!loaded) {
        throw IMGError("IMG_Load");
    }
    // RGBA32 is the byte order R, G, B, A whatever the machine's endianness.
    Surface pixels(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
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

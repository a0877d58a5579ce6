/*
 * Tells whether a file looks like a picture by opening it and trying SDL_image's format tests in
 * turn, with the name's extension as a last resort for TGA; the picture is not decoded.
 */
#include "platform/sdl/sdl_picture_kind.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>

namespace {

struct RWopsCloser {
    void operator()(SDL_RWops* file) const { SDL_RWclose(file); }
};

// TGA files have no signature at their start to test for, so the name decides, in any letter case:
// ".TGA" counts too.
bool has_tga_extension(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".tga";
}

} // namespace

bool is_readable_picture_kind(const std::string& path) {
    std::unique_ptr<SDL_RWops, RWopsCloser> file(SDL_RWFromFile(path.c_str(), "rb"));
    if (!file) {
        return false;
    }
    // Each test reads the first bytes and puts the file back where it was.
    using Test = int (*)(SDL_RWops*);
    const Test tests[] = {IMG_isPNG,  IMG_isJPG, IMG_isBMP,  IMG_isGIF, IMG_isTIF, IMG_isWEBP,
                          IMG_isQOI,  IMG_isPNM, IMG_isXPM,  IMG_isXCF, IMG_isPCX, IMG_isLBM,
                          IMG_isXV,   IMG_isICO, IMG_isCUR,  IMG_isSVG, IMG_isAVIF, IMG_isJXL};
    // Stops at the first test that matches; the name is looked at only when none does.
    return std::any_of(std::begin(tests), std::end(tests),
                       [&](Test test) { return test(file.get()) != 0; }) ||
           has_tga_extension(path);
}

#include "platform/picture_header.hpp"
#include "support/huge_pictures.hpp"

#include <gtest/gtest.h>
#include <string>

// The size a picture claims is read from its header, whatever the decoder would make of the
// rest, so that a huge picture is refused before any memory is asked for.
TEST(PictureHeader, TellsTheKindAndTheLargestSizeAFileClaims) {
    struct Case {
        const char* what;
        std::string bytes;
        PictureKind kind;
        uint64_t width;
        uint64_t height;
    };
    std::string os2_bmp = huge_pictures::bmp(0, 0);
    os2_bmp[14] = 12; // the old 12-byte header with 16-bit sizes
    os2_bmp[18] = 0x30;
    os2_bmp[19] = 0x75; // 30000
    os2_bmp[20] = 0x10;
    os2_bmp[21] = 0x00; // 16
    // A JPEG: an APP0 segment, a fill byte, then the frame header with 30000 rows of 20000.
    const std::string jpeg("\xFF\xD8\xFF\xE0\x00\x04"
                           "ab\xFF\xFF\xC0\x00\x11\x08\x75\x30\x4E\x20",
                           18);
    const Case cases[] = {
        {"jpeg", jpeg, PictureKind::JPEG, 20000, 30000},
        {"png", huge_pictures::png_header(30000, 30000), PictureKind::PNG, 30000, 30000},
        {"bmp", huge_pictures::bmp(30000, 30000), PictureKind::BMP, 30000, 30000},
        {"top-down bmp", huge_pictures::bmp(640, -480), PictureKind::BMP, 640, 480},
        {"os/2 bmp", os2_bmp, PictureKind::BMP, 30000, 16},
        {"gif image beyond its screen", huge_pictures::gif(16, 16, 30000, 30000), PictureKind::GIF,
         30000, 30000},
        {"gif screen", huge_pictures::gif(40000, 20000, 8, 8), PictureKind::GIF, 40000, 20000},
    };
    for (const Case& c : cases) {
        const auto header = probe_picture(c.bytes);
        ASSERT_TRUE(header.has_value()) << c.what;
        EXPECT_EQ(header->kind, c.kind) << c.what;
        EXPECT_EQ(header->width, c.width) << c.what;
        EXPECT_EQ(header->height, c.height) << c.what;
    }
    EXPECT_GT(probe_picture(huge_pictures::png_header(30000, 30000))->pixels, max_picture_pixels);
    EXPECT_LE(probe_picture(huge_pictures::png_header(8000, 8000))->pixels, max_picture_pixels);

    for (const std::string& other :
         {std::string("not a picture"), std::string("\x89PNG\r\n\x1a\n"), std::string("BM"),
          std::string("GIF87a"), std::string("\xFF\xD8\xFF\xE0 a jpeg", 11)}) {
        EXPECT_FALSE(probe_picture(other).has_value()) << other;
    }
}

// The AppStream metadata as built: it must agree with the program it describes.
#include "app/window_state.hpp"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <string>
#include <tavlo_version.hpp>

namespace fs = std::filesystem;

namespace {

// Compares the generated AppStream file with the program's version, its minimum window size, the
// names of its programs and the screenshots in the source tree. Each test loads the XML itself and
// stops if that fails, since the lookups after it would find nothing. For a screenshot, the
// address is turned back into a path in the source tree, and the stated size is held against the
// image's own header.
const fs::path metainfo =
    fs::path(TAVLO_BINARY_DIR) / "generated" / "io.github.tavlo.Tavlo.metainfo.xml";

// The width and height in a PNG file's header, or zeros.
std::array<uint32_t, 2> png_size(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Room for the PNG signature (8 bytes), the first chunk's length and type (8) and the width
    // and height (4 each): 24 in all, with the width at 16 and the height at 20.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    auto big_endian = [&](int at) {
        // Each byte is widened before its shift, because an unsigned char would be promoted to a
        // signed int. The bytes 0, 0, 3, 32 give 3 * 256 + 32 = 800.
        return uint32_t{header[at]} << 24 | uint32_t{header[at + 1]} << 16 |
               uint32_t{header[at + 2]} << 8 | uint32_t{header[at + 3]};
    };
    return {big_endian(16), big_endian(20)};
}

} // namespace

TEST(Metadata, ScreenshotsAreFilesOfTheReleaseInTheRepositoryAtTheirStatedSize) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(metainfo.c_str())) << metainfo;
    const std::string base = std::string("https://raw.githubusercontent.com/tavlo/tavlo/v") +
                             tavlo_version + "/";
    int count = 0;
    for (const auto& image : document.select_nodes("/component/screenshots/screenshot/image")) {
        const std::string url = image.node().text().get();
        // With position 0, rfind can match only at the start, so this is a prefix test; the substr
        // below depends on it.
        ASSERT_EQ(url.rfind(base, 0), 0u) << url;
        const fs::path file = fs::path(TAVLO_SOURCE_DIR) / url.substr(base.size());
        ASSERT_TRUE(fs::is_regular_file(file)) << file;
        const auto size = png_size(file);
        EXPECT_EQ(size[0], image.node().attribute("width").as_uint()) << file;
        EXPECT_EQ(size[1], image.node().attribute("height").as_uint()) << file;
        ++count;
    }
    // Without the count, a query that matches no image would pass with nothing checked.
    EXPECT_EQ(count, 4);
}

TEST(Metadata, TellsTheWindowMinimumTheVersionAndThePrograms) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(metainfo.c_str())) << metainfo;
    const pugi::xml_node component = document.child("component");
    const auto length = [&](const char* side) {
        return component.child("requires")
            .find_child_by_attribute("display_length", "side", side)
            .text()
            .as_int();
    };
    EXPECT_EQ(length("shortest"), WindowState::minimum_height);
    EXPECT_EQ(length("longest"), WindowState::minimum_width);
    EXPECT_EQ(std::string(component.child("releases").child("release").attribute("version").value()),
              tavlo_version)
        << "the newest release comes first";
    std::string binaries;
    for (const pugi::xml_node binary : component.child("provides").children("binary")) {
        binaries += std::string(binary.text().get()) + " ";
    }
    // The names are joined in document order, so a program that is missing, added or moved changes
    // this text.
    EXPECT_EQ(binaries, "tavlo tavlo-analyze tavlo-picture ");
    EXPECT_STREQ(component.child("developer").child_value("name"), "The Tavlo developers");
}

#include "platform/sdl/text_texture_cache.hpp"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<SDLTexture> empty_texture() {
    return std::make_unique<SDLTexture>(nullptr);
}

} // namespace

TEST(TextTextureCache, FindsByFaceTextAndColour) {
    TextTextureCache cache(8);
    SDLTexture* stored = cache.insert(1, "12", 0x000000, empty_texture());
    EXPECT_EQ(cache.find(1, "12", 0x000000), stored);
    // Another face (font file or size), another colour or another text is a miss.
    EXPECT_EQ(cache.find(2, "12", 0x000000), nullptr);
    EXPECT_EQ(cache.find(1, "12", 0x808080), nullptr);
    EXPECT_EQ(cache.find(1, "1", 0x000000), nullptr);
}

TEST(TextTextureCache, EvictsTheLeastRecentlyUsedEntryWhenFull) {
    TextTextureCache cache(2);
    cache.insert(1, "a", 0, empty_texture());
    cache.insert(1, "b", 0, empty_texture());
    ASSERT_NE(cache.find(1, "a", 0), nullptr); // "a" is now the most recent
    cache.insert(1, "c", 0, empty_texture());
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_NE(cache.find(1, "a", 0), nullptr);
    EXPECT_EQ(cache.find(1, "b", 0), nullptr);
    EXPECT_NE(cache.find(1, "c", 0), nullptr);
    cache.clear();
    EXPECT_EQ(cache.size(), 0u);
}

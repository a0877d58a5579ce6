// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/text_texture_cache.hpp"

#include <SDL.h>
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

// Large texts (clue numbers at the largest zoom levels) are bounded by their pixels too.
TEST(TextTextureCache, EvictsTheLeastRecentlyUsedEntriesPastItsPixels) {
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(canvas);
    ASSERT_NE(renderer, nullptr);
    const auto texture = [renderer](int width, int height) {
        return std::make_unique<SDLTexture>(SDL_CreateTexture(
            renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height));
    };
    {
        TextTextureCache cache(100, 1000);
        cache.insert(1, "a", 0, texture(20, 20)); // 400 pixels
        cache.insert(1, "b", 0, texture(20, 20));
        ASSERT_NE(cache.find(1, "a", 0), nullptr);
        cache.insert(1, "c", 0, texture(10, 30)); // 1100 in all: "b" goes
        EXPECT_EQ(cache.find(1, "b", 0), nullptr);
        EXPECT_NE(cache.find(1, "a", 0), nullptr);
        EXPECT_EQ(cache.pixels(), 700u);
        // One text larger than the bound is kept alone, to be drawn.
        EXPECT_NE(cache.insert(1, "huge", 0, texture(40, 40)), nullptr);
        EXPECT_EQ(cache.size(), 1u);
        EXPECT_EQ(cache.pixels(), 1600u);
        cache.clear();
        EXPECT_EQ(cache.pixels(), 0u);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(canvas);
}

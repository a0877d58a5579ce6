// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/text_atlas.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Checks how the atlas shares out room for texts on square pages, using only page numbers and
// rectangles, with no renderer. A TextAtlas is given the page side, the most pages one face may
// hold and the most pages in all. place() assigns an area and find() looks one up, which also
// marks its page as recently used, so the order of calls decides which page is wiped next. Areas
// are half open: rectangles that merely share an edge do not overlap.
bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// A page of 128: texts up to 63 x 15 fit.
constexpr int side = 128;

} // namespace

TEST(TextAtlas, FindsByFaceColourAndTextWhatWasPlaced) {
    TextAtlas atlas(side, 2, 4);
    const auto placed = atlas.place(1, 0x000000, "12", 14, 10);
    ASSERT_TRUE(placed);
    const auto found = atlas.find(1, 0x000000, "12");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->page, placed->page);
    EXPECT_EQ(found->area, placed->area);
    // Each miss changes one part of the key and keeps the other two. The last text is a prefix of
    // the stored one, which must not match either.
    EXPECT_FALSE(atlas.find(2, 0x000000, "12"));
    EXPECT_FALSE(atlas.find(1, 0xFF0000, "12"));
    EXPECT_FALSE(atlas.find(1, 0x000000, "1"));
}

TEST(TextAtlas, RefusesTextsTooLargeForAPage) {
    TextAtlas atlas(side, 2, 4);
    EXPECT_TRUE(atlas.place(1, 0, "wide", 63, 15));
    // One pixel over the limit in either direction is refused, even if the other side is small,
    // and so is a text without width.
    EXPECT_FALSE(atlas.place(1, 0, "wider", 64, 10));
    EXPECT_FALSE(atlas.place(1, 0, "taller", 10, 16));
    EXPECT_FALSE(atlas.place(1, 0, "empty", 0, 10));
    // Only "wide" is counted: a refused text leaves no entry behind.
    EXPECT_EQ(atlas.size(), 1u);
}

// Texts of mixed heights fill the pages of a face without touching one another or the edge.
TEST(TextAtlas, PacksTextsApartInsideThePages) {
    TextAtlas atlas(side, 3, 3);
    std::vector<TextAtlas::Placement> placements;
    for (int i = 0; i < 120; ++i) {
        const auto placed = atlas.place(7, 0, std::to_string(i), 5 + i % 17, i % 3 == 0 ? 9 : 12);
        ASSERT_TRUE(placed);
        placements.push_back(*placed);
    }
    // Had a page been wiped, later texts would rightly lie where earlier ones were, and the
    // comparison of pairs below would mean nothing.
    ASSERT_EQ(atlas.size(), 120u) << "nothing was wiped";
    EXPECT_LE(atlas.page_count(), 3u);
    for (std::size_t i = 0; i < placements.size(); ++i) {
        const Rect& a = placements[i].area;
        EXPECT_GE(a.x, 0);
        EXPECT_GE(a.y, 0);
        EXPECT_LE(a.x + a.width, side);
        EXPECT_LE(a.y + a.height, side);
        for (std::size_t j = 0; j < i; ++j) {
            // Areas on different pages may have the same coordinates.
            if (placements[j].page == placements[i].page) {
                const Rect& b = placements[j].area;
                // One pixel apart at least.
                EXPECT_FALSE(overlap({a.x, a.y, a.width + 1, a.height + 1}, b))
                    << "texts " << i << " and " << j;
            }
        }
    }
}

TEST(TextAtlas, AFaceAtItsBoundReusesItsLeastRecentlyUsedPage) {
    TextAtlas atlas(side, 2, 8);
    // 63 x 15 texts: two per shelf, eight shelves, sixteen to a page.
    const auto fill_page = [&](uint64_t face, const std::string& prefix) {
        std::vector<TextAtlas::Placement> placed;
        for (int i = 0; i < 16; ++i) {
            placed.push_back(*atlas.place(face, 0, prefix + std::to_string(i), 62, 14));
        }
        return placed;
    };
    const auto first = fill_page(1, "a");
    const auto second = fill_page(1, "b");
    ASSERT_NE(first[0].page, second[0].page);
    fill_page(2, "other face");
    ASSERT_TRUE(atlas.find(1, 0, "a3")); // the first page is now the more recent
    // Face 1 already holds its two pages, so it must reuse one although the atlas could have
    // eight. The lookup of "a3" left the page of the "b" texts as the older, and all of them go at
    // once.
    const auto third = atlas.place(1, 0, "c", 10, 10);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->page, second[0].page);
    EXPECT_FALSE(atlas.find(1, 0, "b0"));
    EXPECT_TRUE(atlas.find(1, 0, "a0"));
    EXPECT_TRUE(atlas.find(2, 0, "other face0"));
    // One page was reused and none added: two for face 1 and one for face 2.
    EXPECT_EQ(atlas.page_count(), 3u);
}

TEST(TextAtlas, PastAllPagesANewFaceTakesTheLeastRecentlyUsedPage) {
    // Here the total of 3 is reached before any face comes near its own bound of 4.
    TextAtlas atlas(side, 4, 3);
    for (uint64_t face = 1; face <= 3; ++face) {
        atlas.place(face, 0, "7", 8, 10);
    }
    // More than a check: without this lookup face 1 would have the oldest page and lose it. Now
    // face 2 has the oldest, and face 4 takes that one.
    ASSERT_TRUE(atlas.find(1, 0, "7"));
    const auto placed = atlas.place(4, 0, "7", 8, 10);
    ASSERT_TRUE(placed);
    EXPECT_EQ(atlas.page_count(), 3u);
    EXPECT_TRUE(atlas.find(1, 0, "7"));
    EXPECT_FALSE(atlas.find(2, 0, "7"));
    EXPECT_TRUE(atlas.find(3, 0, "7"));
    EXPECT_TRUE(atlas.find(4, 0, "7"));
    atlas.clear();
    EXPECT_EQ(atlas.page_count(), 0u);
    EXPECT_FALSE(atlas.find(1, 0, "7"));
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/line_cache.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace {

std::vector<uint64_t> key_of(const LineCache& cache, const std::vector<ColorSet>& cells) {
    std::vector<uint64_t> key(cache.words_for(cells.size()));
    cache.pack(cells, key.data());
    return key;
}

std::vector<ColorSet> unpacked(const LineCache& cache, const uint64_t* words, std::size_t count) {
    std::vector<ColorSet> cells;
    for (std::size_t i = 0; i < count; ++i) {
        cells.push_back(cache.cell_of(words, i));
    }
    return cells;
}

// A cell is packed into the fewest bits that hold every value of the puzzle's colours.
TEST(LineCacheTest, PacksCellsByTheColourCount) {
    const struct {
        int colors;
        int bits;
    } cases[] = {{1, 2}, {2, 4}, {3, 4}, {7, 8}, {8, 16}, {15, 16}, {16, 32}, {31, 32}};
    for (const auto& c : cases) {
        const LineCache cache(c.colors);
        EXPECT_EQ(cache.bits_per_cell(), c.bits) << c.colors << " colours";
        std::vector<ColorSet> cells(70);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            cells[i] = static_cast<ColorSet>((i * 7 + 1) % (uint64_t{2} << c.colors));
        }
        const std::vector<uint64_t> key = key_of(cache, cells);
        EXPECT_EQ(unpacked(cache, key.data(), cells.size()), cells) << c.colors << " colours";
    }
}

// Lines of 100 single-colour cells take four words; keys that differ only in the last cell,
// in another line or in being a contradiction are kept apart, and a stored result comes back.
TEST(LineCacheTest, FindsOnlyTheExactKey) {
    LineCache cache(1);
    std::vector<ColorSet> cells(100, 3);
    std::vector<ColorSet> result(100, 1);
    std::vector<ColorSet> last_differs = cells;
    last_differs.back() = 2;
    ASSERT_EQ(cache.words_for(cells.size()), 4u);

    EXPECT_EQ(cache.find(0, key_of(cache, cells)).lookup, LineCache::Lookup::MISS);
    cache.store(0, key_of(cache, cells), result, false);
    cache.store(0, key_of(cache, last_differs), {}, true);

    const LineCache::Found found = cache.find(0, key_of(cache, cells));
    ASSERT_EQ(found.lookup, LineCache::Lookup::SOLVED);
    EXPECT_EQ(unpacked(cache, found.result, result.size()), result);
    EXPECT_EQ(cache.find(0, key_of(cache, last_differs)).lookup, LineCache::Lookup::CONTRADICTION);
    EXPECT_EQ(cache.find(1, key_of(cache, cells)).lookup, LineCache::Lookup::MISS);
    std::vector<ColorSet> first_differs = cells;
    first_differs.front() = 1;
    EXPECT_EQ(cache.find(0, key_of(cache, first_differs)).lookup, LineCache::Lookup::MISS);
}

// Past its fixed size the cache starts again, and what it stores after that is found.
TEST(LineCacheTest, KeepsWorkingWhenFull) {
    LineCache cache(1);
    std::vector<ColorSet> cells(25, 3);
    const std::vector<ColorSet> result(25, 2);
    const int stored = static_cast<int>(LineCache::max_slot_count); // twice what fits
    for (int line = 0; line < stored; ++line) {
        cache.store(line, key_of(cache, cells), result, false);
    }
    const LineCache::Found last = cache.find(stored - 1, key_of(cache, cells));
    ASSERT_EQ(last.lookup, LineCache::Lookup::SOLVED);
    EXPECT_EQ(unpacked(cache, last.result, result.size()), result);
    EXPECT_EQ(cache.find(0, key_of(cache, cells)).lookup, LineCache::Lookup::MISS);
}

TEST(ColorSetTest, DecidedMeansExactlyOneValue) {
    const struct {
        ColorSet set;
        bool decided;
    } cases[] = {{0, false},         {1, true},           {2, true},          {3, false},
                 {0x80000000, true}, {0x80000001, false}, {0xFFFFFFFF, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(is_decided(c.set), c.decided) << c.set;
    }
}

} // namespace

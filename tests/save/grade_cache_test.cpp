// SPDX-License-Identifier: GPL-3.0-or-later
// The grade cache: grades found again by content after a save and a load, damaged files and
// lines, and the size limit.
#include "save/grade_cache.hpp"
#include "save/stable_hash.hpp"
#include "support/temporary_directory.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

void write_text(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

TEST(GradeCache, KeepsGradesByContentAcrossASaveAndALoad) {
    TemporaryDirectory folder("tavlo-grade-cache");
    // The folder is made on the first save.
    const std::string path = (folder.root / "cache" / "grades").string();
    const std::string easy_key = GradeCache::key_of("rows 1\ncolumns 1\n");
    const std::string none_key = GradeCache::key_of("rows 1 1\n");
    ASSERT_NE(easy_key, none_key);
    EXPECT_EQ(easy_key, stable_hash_of("rows 1\ncolumns 1\n"));
    {
        GradeCache cache = GradeCache::load(path);
        EXPECT_EQ(cache.size(), 0u);
        cache.store(easy_key, "easy");
        cache.store(none_key, "none");
        EXPECT_TRUE(cache.changed());
        ASSERT_TRUE(cache.save());
        EXPECT_FALSE(cache.changed());
    }
    const GradeCache loaded = GradeCache::load(path);
    EXPECT_EQ(loaded.find(easy_key), "easy");
    EXPECT_EQ(loaded.find(none_key), "none");
    EXPECT_EQ(loaded.find(GradeCache::key_of("other")), std::nullopt);
    EXPECT_FALSE(loaded.changed());
}

TEST(GradeCache, SkipsDamagedLinesAndIgnoresAFileOfAnotherKind) {
    TemporaryDirectory folder("tavlo-grade-cache");
    const std::string path = (folder.root / "grades").string();
    const std::string good = GradeCache::key_of("a");
    write_text(path, "tavlo-grades 1\n" + good + " hard\n" +
                         "0123 easy\n"                   // key too short
                         "0123456789abcdeZ easy\n"       // not hexadecimal
                         "0123456789abcdef Easy\n"       // not a grade word
                         "0123456789abcdef easy extra\n" // trailing text
                         "fedcba9876543210\n");          // no grade
    const GradeCache cache = GradeCache::load(path);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.find(good), "hard");

    write_text(path, "something else\n" + good + " hard\n");
    EXPECT_EQ(GradeCache::load(path).size(), 0u);
    EXPECT_EQ(GradeCache::load((folder.root / "missing").string()).size(), 0u);
}

TEST(GradeCache, AFailedWriteKeepsTheGradesInMemory) {
    TemporaryDirectory folder("tavlo-grade-cache");
    // A file stands where the folder would have to be.
    write_text(folder.root / "blocked", "");
    GradeCache cache = GradeCache::load((folder.root / "blocked" / "grades").string());
    const std::string key = GradeCache::key_of("a");
    cache.store(key, "medium");
    EXPECT_FALSE(cache.save());
    EXPECT_TRUE(cache.changed());
    EXPECT_EQ(cache.find(key), "medium");

    // Nor is a user's folder that has gone made again.
    GradeCache orphan = GradeCache::load((folder.root / "gone" / "cache" / "grades").string());
    orphan.store(key, "medium");
    EXPECT_FALSE(orphan.save());
    EXPECT_FALSE(std::filesystem::exists(folder.root / "gone"));
}

TEST(GradeCache, DropsTheOldestHalfOnceFull) {
    GradeCache cache;
    const std::string first = GradeCache::key_of("0");
    for (std::size_t i = 0; i <= GradeCache::max_entries; ++i) {
        cache.store(GradeCache::key_of(std::to_string(i)), "easy");
        if (i == 10) {
            cache.store(first, "easy"); // used again: newer than the others stored so far
        }
    }
    EXPECT_LE(cache.size(), GradeCache::max_entries / 2 + 1);
    EXPECT_EQ(cache.find(GradeCache::key_of("1")), std::nullopt);
    EXPECT_EQ(cache.find(GradeCache::key_of(std::to_string(GradeCache::max_entries))), "easy");
}

} // namespace

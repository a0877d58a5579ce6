// SPDX-License-Identifier: GPL-3.0-or-later
// Grades worked out on the worker thread: answers by content from the cache, new grades
// written to it, files without a grade, and requests dropped or made again.
#include "save/grade_cache.hpp"
#include "support/temporary_directory.hpp"
#include "ui/puzzle_grades.hpp"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace fs = std::filesystem;

namespace {

// A 2x2 puzzle with one solution, solved by the simplest rules.
const std::string easy_puzzle = "width 2\nheight 2\n\nrows\n2\n1\n\ncolumns\n2\n1\n";
// Two solutions: the diagonals.
const std::string ambiguous_puzzle = "width 2\nheight 2\n\nrows\n1\n1\n\ncolumns\n1\n1\n";

std::string write_file(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

std::optional<PuzzleGrades::Answer> wait_for(const PuzzleGrades& grades, const std::string& path) {
    for (int i = 0; i < 1000; ++i) {
        if (auto answer = grades.answer(path)) {
            return answer;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::nullopt;
}

TEST(PuzzleGrades, GradesFilesAndKeepsTheGradesByContent) {
    TemporaryDirectory folder("tavlo-grades");
    const std::string cache_path = (folder.root / "cache" / "grades").string();
    const std::string easy = write_file(folder.root / "easy.non", easy_puzzle);
    const std::string ambiguous = write_file(folder.root / "two.non", ambiguous_puzzle);
    const std::string broken = write_file(folder.root / "broken.non", "width x\n");
    {
        PuzzleGrades grades(cache_path);
        const std::uint64_t before = grades.version();
        for (const std::string& path : {easy, ambiguous, broken}) {
            grades.request(path);
        }
        const auto easy_answer = wait_for(grades, easy);
        ASSERT_TRUE(easy_answer);
        EXPECT_EQ(easy_answer->difficulty, Difficulty::easy);
        for (const std::string& path : {ambiguous, broken}) {
            const auto answer = wait_for(grades, path);
            ASSERT_TRUE(answer) << path;
            EXPECT_EQ(answer->difficulty, std::nullopt) << path;
        }
        EXPECT_GT(grades.version(), before);
        EXPECT_FALSE(grades.busy());
    }
    const GradeCache cache = GradeCache::load(cache_path);
    EXPECT_EQ(cache.find(GradeCache::key_of(easy_puzzle)), "easy");
    EXPECT_EQ(cache.find(GradeCache::key_of(ambiguous_puzzle)), "none");

    // A grade in the cache is the answer for any file of that content, under any name;
    // it is not worked out again.
    GradeCache planted = GradeCache::load(cache_path);
    planted.store(GradeCache::key_of(easy_puzzle), "expert");
    ASSERT_TRUE(planted.save());
    const std::string copy = write_file(folder.root / "copy.non", easy_puzzle);
    PuzzleGrades grades(cache_path);
    grades.request(copy);
    const auto answer = wait_for(grades, copy);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->difficulty, Difficulty::expert);

    // A file that changed is answered for its new content once asked again.
    write_file(folder.root / "copy.non", ambiguous_puzzle);
    grades.request(copy, true);
    const auto changed = wait_for(grades, copy);
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->difficulty, std::nullopt);
}

TEST(PuzzleGrades, DroppedRequestsLeaveItIdleUntilAskedAgain) {
    TemporaryDirectory folder("tavlo-grades");
    PuzzleGrades grades("");
    std::vector<std::string> paths;
    for (int i = 0; i < 200; ++i) {
        paths.push_back(write_file(folder.root / (std::to_string(i) + ".non"), easy_puzzle));
        grades.request(paths.back());
    }
    grades.drop_waiting();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(grades.busy());
    // Asked again, each gets its answer.
    grades.request(paths.back());
    ASSERT_TRUE(wait_for(grades, paths.back()));
}

} // namespace

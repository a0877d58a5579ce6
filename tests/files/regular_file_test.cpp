// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/regular_file.hpp"
#include "support/temporary_directory.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

// What may stand where a file is expected, and what reading it gives. A named pipe without a
// writer and a link to an endless device must neither block nor be read.
TEST(ReadRegularFile, ReadsRegularFilesWithinTheLimitAndNothingElse) {
    TemporaryDirectory folder("tavlo_regular_file_");
    const auto path_of = [&](const char* name) { return (folder.root / name).string(); };
    std::ofstream(path_of("small.psv")) << "12345";
    std::ofstream(path_of("large.psv")) << std::string(101, 'x');
    std::ofstream(path_of("empty.psv"));
    ASSERT_EQ(::mkfifo(path_of("pipe.psv").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", path_of("zero.psv"));
    fs::create_symlink(path_of("small.psv"), path_of("link.psv"));
    fs::create_directory(path_of("folder.psv"));

    struct Case {
        const char* name;
        std::optional<std::string> text;
        ReadRefusal refusal;
    };
    const Case cases[] = {
        {"small.psv", "12345", {}},
        {"link.psv", "12345", {}}, // a link to a regular file is read
        {"empty.psv", "", {}},
        {"large.psv", std::nullopt, ReadRefusal::TOO_LARGE},
        {"pipe.psv", std::nullopt, ReadRefusal::NOT_A_FILE},
        {"zero.psv", std::nullopt, ReadRefusal::NOT_A_FILE},
        {"folder.psv", std::nullopt, ReadRefusal::NOT_A_FILE},
        {"missing.psv", std::nullopt, ReadRefusal::MISSING},
    };
    for (const Case& c : cases) {
        ReadRefusal refusal{};
        EXPECT_EQ(read_regular_file(path_of(c.name), 100, &refusal), c.text) << c.name;
        if (!c.text) {
            EXPECT_EQ(refusal, c.refusal) << c.name;
        }
    }
    // Exactly at the limit is still read.
    EXPECT_EQ(read_regular_file(path_of("large.psv"), 101)->size(), 101u);
}

// Reading only the start: a longer file is cut rather than refused, but anything that is not
// a regular file is refused all the same.
TEST(ReadRegularFile, TheStartOfALongFileIsCutToTheLimit) {
    TemporaryDirectory folder("tavlo_regular_file_start_");
    const auto path_of = [&](const char* name) { return (folder.root / name).string(); };
    std::ofstream(path_of("small.psv")) << "12345";
    std::ofstream(path_of("large.psv")) << std::string(5000, 'x') << "end";
    ASSERT_EQ(::mkfifo(path_of("pipe.psv").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", path_of("zero.psv"));

    EXPECT_EQ(read_regular_file_start(path_of("small.psv"), 100), "12345");
    EXPECT_EQ(read_regular_file_start(path_of("large.psv"), 4096), std::string(4096, 'x'));
    EXPECT_EQ(read_regular_file_start(path_of("large.psv"), 6000)->size(), 5003u);
    for (const char* refused : {"pipe.psv", "zero.psv"}) {
        ReadRefusal refusal{};
        EXPECT_EQ(read_regular_file_start(path_of(refused), 100, &refusal), std::nullopt);
        EXPECT_EQ(refusal, ReadRefusal::NOT_A_FILE) << refused;
    }
}

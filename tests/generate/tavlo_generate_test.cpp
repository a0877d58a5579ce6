// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the tavlo-generate command as a user or a script would; skipped when it has not been
// built.
#include "formats/puzzle_file.hpp"
#include "support/program_run.hpp"
#include "support/temporary_directory.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

// Runs the built command through a shell and judges it by exit status, printed text and the files
// it leaves. Paths come from a temporary folder owned by the fixture, and written puzzles are
// loaded back through the program's own reader or compared byte for byte. Status 0 means success,
// 1 a puzzle the chosen format cannot hold, and 2 a bad command line.
const std::string tool = std::string(TAVLO_BINARY_DIR) + "/tavlo-generate";

// Standard error is merged into the output, so tests find error messages in out. The arguments
// reach the shell as they are; callers put quotes around paths themselves.
ProgramRun run(const std::string& arguments) {
    return run_command("'" + tool + "' " + arguments + " 2>&1");
}

// Binary mode keeps line ends untranslated. A file that cannot be opened reads as empty text, so
// check that the command succeeded before comparing.
std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class TavloGenerate : public testing::Test {
protected:
    // A skip in SetUp also keeps the test body from running.
    void SetUp() override {
        if (!fs::exists(tool)) {
            GTEST_SKIP() << "tavlo-generate not built";
        }
    }

    std::string path(const std::string& name) const { return (folder.root / name).string(); }

    // Each test has its own folder: the tests of one build, and of other builds, run at once.
    TemporaryDirectory folder{"tavlo_generate_test_"};
};

TEST_F(TavloGenerate, WritesNumberedFilesWithTheSeedInTheTitle) {
    ProgramRun made =
        run("--size 12x8 --difficulty easy --seed 40 --count 3 '" + path("p.g") + "'");
    ASSERT_EQ(made.status, 0) << made.out;
    // With a count, a number starting at 1 goes before the extension and the seed rises by one per
    // file, so seed 40 and count 3 use seeds 40, 41 and 42.
    EXPECT_EQ(made.out, path("p-1.g") + ": Easy 12x8, seed 40\n" + path("p-2.g") +
                            ": Easy 12x8, seed 41\n" + path("p-3.g") + ": Easy 12x8, seed 42\n");
    const Puzzle second = load_puzzle_file(path("p-2.g"));
    EXPECT_EQ(second.width(), 12);
    EXPECT_EQ(second.height(), 8);
    EXPECT_EQ(second.property("title"), "Easy 12x8, seed 41");

    // The same seed makes the same file; the title says how.
    ProgramRun again = run("--size=12x8 --difficulty=easy --seed=41 '" + path("again.g") + "'");
    ASSERT_EQ(again.status, 0) << again.out;
    // File 2 of the series must equal a single run with its seed, so a puzzle may not depend on
    // those made before it. This run also uses the --name=value spelling, and without a count the
    // file name stays unchanged.
    EXPECT_EQ(read_bytes(path("again.g")), read_bytes(path("p-2.g")));
}

TEST_F(TavloGenerate, WritesColourPuzzlesOnlyInFormatsThatHoldThem) {
    ProgramRun colour = run("--size 10x10 --colors 3 --seed 2 '" + path("c.non") + "'");
    ASSERT_EQ(colour.status, 0) << colour.out;
    EXPECT_GT(load_puzzle_file(path("c.non")).palette.color_count(), 1u);

    ProgramRun refused = run("--size 10x10 --colors 2 '" + path("c.mk") + "'");
    EXPECT_EQ(refused.status, 1) << refused.out;
    EXPECT_NE(refused.out.find("tavlo-generate: " + path("c.mk") + ": "), std::string::npos)
        << refused.out;
    // A refusal must not leave an empty or partial file behind.
    EXPECT_FALSE(fs::exists(path("c.mk")));
}

TEST_F(TavloGenerate, RefusesBadOptionsWithStatus2) {
    const std::string out = " '" + path("x.non") + "'";
    // The bare " '...x.non'" entry lacks a size, and the last three have no file, an unknown
    // extension and two files. The elements must share one type for the list to be deduced, hence
    // std::string around a plain literal.
    for (const std::string& arguments :
         {std::string("--size 3x10") + out, "--size 10" + out, "--size 10x10 --colors 5" + out,
          "--size 10x10 --difficulty brutal" + out, "--size 10x10 --seed -1" + out,
          "--size 10x10 --count 0" + out, "--size 10x10 --frobnicate" + out, out,
          std::string("--size 10x10"), "--size 10x10 '" + path("x.txt") + "'",
          "--size 10x10" + out + out}) {
        ProgramRun result = run(arguments);
        EXPECT_EQ(result.status, 2) << arguments << ": " << result.out;
        // rfind from position 0 can match at the start alone, so this is a prefix test.
        EXPECT_EQ(result.out.rfind("tavlo-generate: ", 0), 0u) << result.out;
    }
    EXPECT_FALSE(fs::exists(path("x.non")));

    // Help and version succeed without a size or a file name.
    ProgramRun help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: tavlo-generate --size WxH"), std::string::npos);
    ProgramRun version = run("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("tavlo-generate (Tavlo) ", 0), 0u) << version.out;
}

} // namespace

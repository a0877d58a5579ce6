// SPDX-License-Identifier: GPL-3.0-or-later
// Every input a fuzz target once failed on, kept in tests/fuzz_regressions/<target>/, runs
// through that target's checks again. The sanitizer build of this test makes crashes and
// undefined behaviour on them visible as well.
#include "fuzz_checks.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <iterator>
#include <ostream>
#include <string>

namespace fs = std::filesystem;

// Test names and messages show the target by its name.
void PrintTo(const FuzzTarget& target, std::ostream* out) {
    *out << target.name;
}

namespace {

const fs::path regressions = fs::path(TAVLO_SOURCE_DIR) / "tests" / "fuzz_regressions";

std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FuzzRegressions : public testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzRegressions, KeptInputsPassTheChecks) {
    const fs::path folder = regressions / GetParam().name;
    if (!fs::is_directory(folder)) {
        return; // nothing kept for this target
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string input = read_bytes(entry.path());
        try {
            GetParam().check(input);
        } catch (const std::exception& error) {
            ADD_FAILURE() << entry.path().filename().string() << ": " << error.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegressions, testing::ValuesIn(fuzz_targets()),
                         [](const testing::TestParamInfo<FuzzTarget>& info) {
                             return std::string(info.param.name);
                         });

TEST(FuzzRegressionFolders, AreNamedAfterTargets) {
    for (const fs::directory_entry& entry : fs::directory_iterator(regressions)) {
        EXPECT_NE(fuzz_check(entry.path().filename().string()), nullptr)
            << entry.path().filename() << " is not a fuzz target";
    }
}

} // namespace

namespace {

std::string repeated(const std::string& piece, int count) {
    std::string text;
    text.reserve(piece.size() * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        text += piece;
    }
    return text;
}

// Inputs far larger than the puzzles they describe, which no fuzzer reaches within its input
// size limit, through the same checks, memory limit of reading included.
TEST(FuzzMemoryLimit, HugeInputsStayWithinTheLimit) {
    const std::string many_clues = repeated("1 ", 2'000'000);
    const std::string empty_lines = repeated("0\n", 1024);
    struct Case {
        const char* target;
        std::string input;
    };
    const Case cases[] = {
        {"read_non", "width 5\nheight 1\nrows\n" + many_clues + "\ncolumns\n1\n1\n1\n1\n1\n"},
        {"read_non", "width 1024\nheight 1024\nrows\n" + empty_lines + "columns\n" + empty_lines},
        {"read_nin", "5 1\n" + many_clues + "\n1\n1\n1\n1\n1\n"},
        {"read_mk", "1 5\n" + many_clues + "\n#\n1\n1\n1\n1\n1\n"},
        {"read_g", ": rows\n" + many_clues + "\n: columns\n1\n1\n1\n1\n1\n"},
        {"summary_non", "width 5\nheight 1\nrows\n" + many_clues + "\n"},
        {"grid_block", repeated("|" + std::string(1024, 'X') + "|\n", 1024)},
        {"progress", "file \"a.non\"\ncompleted no\nbest_time \"00:00.0\"\ntime \"00:01.0\"\n"
                     "progress\n" +
                         repeated("|" + std::string(1024, '.') + "|\n", 1024)},
        // One grid row of 10 million cells: refused once it passes the largest puzzle's
        // width, not after its cells were stored (they took 419 MB).
        {"progress", "file \"a.non\"\ncompleted no\nbest_time \"00:00.0\"\ntime \"00:01.0\"\n"
                     "progress\n|" +
                         std::string(10'000'000, 'X') + "|\n"},
    };
    for (const Case& c : cases) {
        try {
            fuzz_check(c.target)(c.input);
        } catch (const std::exception& error) {
            ADD_FAILURE() << c.target << ": " << error.what();
        }
    }
    std::cout << "[ NOTE ] " << memory_report() << "\n";
}

} // namespace

// Every input a fuzz target once failed on, kept in tests/fuzz_regressions/<target>/, runs
// through that target's checks again. The sanitizer build of this test makes crashes and
// undefined behaviour on them visible as well.
#include "fuzz_checks.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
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

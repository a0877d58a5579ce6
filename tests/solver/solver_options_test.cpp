// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/solver_options.hpp"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

// Checks the table of solver options and the parsers that read settings as text. Defaults must lie
// inside each option's own range, settings arrive as name=value, and bad text must throw
// std::invalid_argument. The second test does the same for memory sizes and for the values derived
// from the options.
TEST(SolverOptions, DefaultsComeFromTheTableAndSettingsKeepToTheirRanges) {
    const SolverOptions defaults;
    for (const SolverOption& option : solver_options()) {
        EXPECT_EQ(defaults.*option.field, option.default_value) << option.name;
        EXPECT_GE(option.default_value, option.lowest) << option.name;
        EXPECT_LE(option.default_value, option.highest) << option.name;
    }

    SolverOptions options;
    set_solver_option(options, "search_ms=250");
    set_solver_option(options, "symmetry=0");
    EXPECT_EQ(options.search_ms, 250);
    EXPECT_EQ(options.symmetry, 0);
    for (const char* wrong :
         {"symmetry=2", "threads=-1", "search_ms=", "search_ms=1x", "search_ms", "unknown=1"}) {
        EXPECT_THROW(set_solver_option(options, wrong), std::invalid_argument) << wrong;
    }
    // Several rejected texts name search_ms, so a setter that stored a value before checking the
    // whole text would show here.
    EXPECT_EQ(options.search_ms, 250);
}

TEST(SolverOptions, MemorySizesAndTheDefaultBudget) {
    EXPECT_EQ(parse_memory_mib("512"), 512);
    EXPECT_EQ(parse_memory_mib("512M"), 512);
    EXPECT_EQ(parse_memory_mib("2G"), 2048);
    for (const char* wrong : {"", "0", "-1G", "1T", "G", "1.5G"}) {
        EXPECT_THROW(parse_memory_mib(wrong), std::invalid_argument) << wrong;
    }
    SolverOptions options;
    const std::size_t budget = memory_budget_bytes(options);
    EXPECT_GT(budget, 0u);
    EXPECT_LE(budget, std::size_t{1} << 30);
    // An explicit size replaces the default budget, counted in MiB: 3 gives 3 << 20 = 3145728
    // bytes.
    options.memory_mib = 3;
    EXPECT_EQ(memory_budget_bytes(options), std::size_t{3} << 20);
    EXPECT_GE(available_cores(), 1);
    options.threads = 5;
    EXPECT_EQ(solving_threads(options), 5);
}

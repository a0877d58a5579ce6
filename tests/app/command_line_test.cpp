// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// Checks how a list of arguments becomes a request, a file, an edit flag, a theme and an error,
// and how a path is judged before it is opened. The parsing tests run tables of cases through
// parse_command_line and print the arguments with each failure, so that a broken row can be found.
// The file test works on a real temporary folder instead. Case is one row of the first table.
struct Case {
    std::vector<std::string> arguments;
    CommandLine::Request request;
    std::string file;
    bool edit;
    std::string error;
};

} // namespace

TEST(CommandLineParsing, TellsStartsFromTextsAndRefusals) {
    // Position matters in some rows: after "--" the text "--edit" is a file name, while before or
    // after "cat.non" it is the option. A lone "-" is a file name too. "--version" is answered
    // even with an unknown option behind it.
    const Case cases[] = {
        {{}, CommandLine::START, "", false, ""},
        {{"cat.non"}, CommandLine::START, "cat.non", false, ""},
        {{"--edit", "cat.non"}, CommandLine::START, "cat.non", true, ""},
        {{"cat.non", "--edit"}, CommandLine::START, "cat.non", true, ""},
        {{"--", "--edit"}, CommandLine::START, "--edit", false, ""},
        {{"-"}, CommandLine::START, "-", false, ""},
        {{"--help"}, CommandLine::SHOW_HELP, "", false, ""},
        {{"cat.non", "-h"}, CommandLine::SHOW_HELP, "", false, ""},
        {{"--version", "--bogus"}, CommandLine::SHOW_VERSION, "", false, ""},
        {{"--bogus"}, CommandLine::BAD_USAGE, "", false, "unknown option --bogus"},
        {{"-x", "cat.non"}, CommandLine::BAD_USAGE, "", false, "unknown option -x"},
        {{"--edit"}, CommandLine::BAD_USAGE, "", false, "--edit needs a puzzle file"},
        {{"a.non", "b.non"},
         CommandLine::BAD_USAGE,
         "",
         false,
         "only one puzzle file can be opened"},
    };
    for (const Case& c : cases) {
        const CommandLine parsed = parse_command_line(c.arguments);
        const std::string shown = ::testing::PrintToString(c.arguments);
        EXPECT_EQ(parsed.request, c.request) << shown;
        EXPECT_EQ(parsed.file, c.file) << shown;
        EXPECT_EQ(parsed.error, c.error) << shown;
        // The flag is compared for a start alone; the false in the other rows only fills the
        // field.
        if (c.request == CommandLine::START) {
            EXPECT_EQ(parsed.edit, c.edit) << shown;
        }
    }
}

TEST(CommandLineParsing, TakesAThemeByNameInEitherForm) {
    // "--theme=" gives an empty name, which is unknown, hence the two spaces in its message;
    // "--theme" with nothing after it has no value at all and gets another text.
    const struct {
        std::vector<std::string> arguments;
        std::string theme;
        std::string error;
    } cases[] = {
        {{"--theme", "dark"}, "dark", ""},
        {{"--theme=high-contrast", "cat.non"}, "high-contrast", ""},
        {{"cat.non", "--theme", "system"}, "system", ""},
        {{"--theme", "Dark"}, "", "unknown theme Dark (light, dark, high-contrast or system)"},
        {{"--theme="}, "", "unknown theme  (light, dark, high-contrast or system)"},
        {{"--theme"}, "", "--theme needs a theme: light, dark, high-contrast or system"},
    };
    for (const auto& c : cases) {
        const CommandLine parsed = parse_command_line(c.arguments);
        const std::string shown = ::testing::PrintToString(c.arguments);
        EXPECT_EQ(parsed.theme, c.theme) << shown;
        EXPECT_EQ(parsed.error, c.error) << shown;
        // The expected request follows from the error column, so a row cannot contradict itself.
        EXPECT_EQ(parsed.request, c.error.empty() ? CommandLine::START : CommandLine::BAD_USAGE)
            << shown;
    }
}

TEST(CommandLineFile, TellsWhatStandsInTheWayOfOpeningIt) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / "tavlo_command_line_file";
    fs::create_directories(folder);
    // The unnamed stream is destroyed at the end of the statement, which closes the file before it
    // is examined.
    std::ofstream(folder / "cat.non") << "width 1\n";
    EXPECT_EQ(file_problem((folder / "missing.non").string()), "The file does not exist.");
    EXPECT_EQ(file_problem((folder / "cat.non").string()), "");
    EXPECT_EQ(file_problem(folder.string()), "") << "a folder opens the file browser";
    fs::remove_all(folder);
}

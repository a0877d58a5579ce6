// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.hpp"

#include "text/translate.hpp"
#include "ui/theme_colors.hpp"

#include <filesystem>
#include <fstream>
#include <tavlo_version.hpp>

namespace {

// Turns the program's arguments into one CommandLine, and supplies the texts and the file check
// that go with it. Parsing is a single pass from left to right that returns at the first help,
// version or bad option. Rules that depend on the whole line, such as the number of files, are
// checked after the pass. Whether the file can be opened is left to file_problem, so parsing
// doesn't touch the disk.
CommandLine refused(const std::string& error) {
    CommandLine command_line;
    command_line.request = CommandLine::BAD_USAGE;
    command_line.error = error;
    return command_line;
}

CommandLine unknown_theme(const std::string& name) {
    return refused(fill_in(tr("unknown theme {} (light, dark, high-contrast or system)"), {name}));
}

} // namespace

CommandLine parse_command_line(const std::vector<std::string>& arguments) {
    CommandLine command_line;
    bool only_files = false;
    std::vector<std::string> files;
    bool theme_expected = false;
    for (const std::string& argument : arguments) {
        // Tested first, so the argument after --theme is taken as its value even when it starts
        // with '-' or is "--".
        if (theme_expected) {
            theme_expected = false;
            if (!theme_choice_from_name(argument)) {
                return unknown_theme(argument);
            }
            command_line.theme = argument;
        } else if (only_files || argument.empty() || argument[0] != '-' || argument == "-") {
            // The empty test must come before argument[0] is compared. A lone "-" counts as a file
            // name, not an option.
            files.push_back(argument);
        } else if (argument == "--") {
            only_files = true;
        } else if (argument == "--help" || argument == "-h") {
            command_line.request = CommandLine::SHOW_HELP;
            // Later arguments are not looked at, so "--help --bad" shows the help while "--bad
            // --help" is refused.
            return command_line;
        } else if (argument == "--version") {
            command_line.request = CommandLine::SHOW_VERSION;
            return command_line;
        } else if (argument == "--edit") {
            command_line.edit = true;
        } else if (argument == "--theme") {
            theme_expected = true;
        } else if (argument.starts_with("--theme=")) {
            // 8 is the length of "--theme=", so "--theme=dark" leaves "dark". When the theme is
            // given twice, the last one wins.
            const std::string name = argument.substr(8);
            if (!theme_choice_from_name(name)) {
                return unknown_theme(name);
            }
            command_line.theme = name;
        } else {
            return refused(fill_in(tr("unknown option {}"), {argument}));
        }
    }
    // Still set only when --theme was the last argument.
    if (theme_expected) {
        return refused(tr("--theme needs a theme: light, dark, high-contrast or system"));
    }
    if (files.size() > 1) {
        return refused(tr("only one puzzle file can be opened"));
    }
    // Checked after the loop because --edit may stand before or after its file.
    if (command_line.edit && files.empty()) {
        return refused(tr("--edit needs a puzzle file"));
    }
    if (!files.empty()) {
        command_line.file = files.front();
    }
    return command_line;
}

std::string file_problem(const std::string& path) {
    std::error_code error;
    // The overload with an error code reports failure through the status instead of throwing.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) {
        return tr("The file does not exist.");
    }
    // Folders return before the open test, so the answer doesn't depend on how a stream treats a
    // directory.
    if (std::filesystem::is_directory(status)) {
        return "";
    }
    // The temporary stream only tests reading and closes at once.
    if (!std::ifstream(path, std::ios::binary)) {
        return tr("The file could not be opened.");
    }
    return "";
}

std::string usage_text() {
    const std::string usage =
        tr("Usage: tavlo [FILE | FOLDER]\n"
           "       tavlo --edit FILE\n"
           "\n"
           "Plays nonogram puzzles. Without FILE the main menu is shown; with FILE that puzzle\n"
           "is opened for play (.non, .g, .mk, .nin or .xml); with FOLDER the file browser\n"
           "shows it.\n"
           "\n"
           "  --edit     open FILE in the editor\n"
           "  --help     show this text\n"
           "  --version  show the version\n");
    // The theme option is a separate translated text, so it is looked up apart from the rest.
    return usage +
           tr("  --theme THEME\n"
              "             use and remember the colours THEME: light, dark, high-contrast,\n"
              "             or system to follow the desktop's light or dark choice\n");
}

std::string version_text() {
    return std::string("Tavlo ") + tavlo_version + "\n";
}

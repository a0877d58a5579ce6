// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// What the command line asks for: a puzzle to open at start, or a text to print instead of
// starting.
struct CommandLine {
    enum Request {
        START,        // start the game, with the puzzle file when one is given
        SHOW_HELP,    // print the usage on standard output, exit 0
        SHOW_VERSION, // print the version on standard output, exit 0
        BAD_USAGE,    // print the error and the usage on standard error, exit 2
    };

    Request request = START;
    // The puzzle file to open; empty to start at the main menu.
    std::string file;
    // Open the file in the editor rather than for play.
    bool edit = false;
    // The theme to use and remember ("light", "dark", "high-contrast", "system"); empty to
    // keep the remembered one.
    std::string theme;
    // Why the command line was refused (BAD_USAGE).
    std::string error;
};

// The arguments after the program name. "--" ends the options, so that a file whose name
// starts with '-' can be given.
CommandLine parse_command_line(const std::vector<std::string>& arguments);

// What stands in the way of opening the named file before any window shows: the reason as
// a sentence ("The file does not exist."), or empty when it can be opened or is a folder,
// which the file browser shows.
std::string file_problem(const std::string& path);

std::string usage_text();
std::string version_text();

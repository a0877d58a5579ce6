// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <string>
#include <sys/wait.h>

// What a program printed on its standard output and how it ended.
struct ProgramRun {
    std::string out;
    int status = 0; // the exit status, or -1 when it did not exit normally
};

// Runs a shell command line and collects what it writes to standard output; append " 2>&1"
// to the command to collect its errors too.
inline ProgramRun run_command(const std::string& command) {
    ProgramRun result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        result.status = -1;
        return result;
    }
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        result.out += buffer;
    }
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_calls.hpp"

#include <cstdio>
#include <unistd.h>

// Builds the table from the system's calls; the shared one is filled on first use.
FileCalls system_file_calls() {
    return FileCalls{::write, ::fsync, ::rename};
}

FileCalls& file_calls() {
    static FileCalls calls = system_file_calls();
    return calls;
}

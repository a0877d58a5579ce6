// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <sys/types.h>

// The system calls through which the program replaces files, in one table for the whole
// program. Tests put failing calls in it to check that a write, a sync or a rename that fails
// at any point loses nothing.
struct FileCalls {
    ssize_t (*write)(int fd, const void* data, std::size_t size);
    int (*fsync)(int fd);
    int (*rename)(const char* from, const char* to);
};

// The table in use: the system's own calls unless a test put others in it.
FileCalls& file_calls();
// The system's own calls.
FileCalls system_file_calls();

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/file_calls.hpp"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

// Makes one call of the file-call table fail with EIO while it lives: the n-th write, fsync
// or rename from its creation on. Counts the calls of that kind, so that a test can tell
// whether the save it ran got that far.
class FileFault {
public:
    enum Kind { WRITE, FSYNC, RENAME };

    FileFault(Kind kind, int failing_call) : saved(file_calls()) {
        state() = {kind, failing_call, 0};
        switch (kind) {
        case WRITE:
            file_calls().write = [](int fd, const void* data, std::size_t size) -> ssize_t {
                return strikes() ? (errno = EIO, -1) : ::write(fd, data, size);
            };
            break;
        case FSYNC:
            file_calls().fsync = [](int fd) { return strikes() ? (errno = EIO, -1) : ::fsync(fd); };
            break;
        case RENAME:
            file_calls().rename = [](const char* from, const char* to) {
                return strikes() ? (errno = EIO, -1) : ::rename(from, to);
            };
            break;
        }
    }
    ~FileFault() { file_calls() = saved; }
    FileFault(const FileFault&) = delete;
    FileFault& operator=(const FileFault&) = delete;

    // The failing call was made.
    bool fired() const { return state().calls >= state().failing_call; }

private:
    struct State {
        Kind kind;
        int failing_call;
        int calls;
    };
    static State& state() {
        static State current{};
        return current;
    }
    static bool strikes() { return ++state().calls == state().failing_call; }

    FileCalls saved;
};

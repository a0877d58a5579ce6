// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/record_lock.hpp"

#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace {

// Reads with pread from offset 0, leaving the last byte of text zero. An empty file, a failed read
// or a number that is not positive gives -1.
pid_t pid_in(int fd) {
    char text[32] = {};
    const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    pid_t pid = 0;
    if (got > 0) {
        std::from_chars(text, text + got, pid);
    }
    return pid > 0 ? pid : -1;
}

} // namespace

RecordLock::RecordLock(const std::string& path) : lock_path(path) {
    // Opened without O_TRUNC, since the file may name a process that holds the lock now.
    // O_NOFOLLOW makes the open fail when the path is a link.
    const int file = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (file < 0) {
        return;
    }
    int result = 0;
    do {
        result = ::flock(file, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        // Other errors leave other_holder at 0, so held_elsewhere() stays false.
        if (errno == EWOULDBLOCK) {
            other_holder = pid_in(file);
        }
        ::close(file);
        return;
    }
    fd = file;
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        // Only for the message another program shows; the lock works without it.
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
}

RecordLock::~RecordLock() {
    release();
}

// The source is left with fd -1, so its destructor cannot close the descriptor and drop the lock.
RecordLock::RecordLock(RecordLock&& other) noexcept
    : lock_path(std::move(other.lock_path)), fd(std::exchange(other.fd, -1)),
      other_holder(std::exchange(other.other_holder, 0)) {}

RecordLock& RecordLock::operator=(RecordLock&& other) noexcept {
    if (this != &other) {
        // Overwriting fd without this would leave the old lock held with nothing to close it.
        release();
        lock_path = std::move(other.lock_path);
        fd = std::exchange(other.fd, -1);
        other_holder = std::exchange(other.other_holder, 0);
    }
    return *this;
}

void RecordLock::release() {
    if (fd >= 0) {
        ::close(fd);
        // Makes a second call harmless: the destructor releases again after release_and_remove().
        fd = -1;
    }
}

void RecordLock::release_and_remove() {
    if (fd >= 0) {
        // Removed while still held, so no other program takes a lock on a file about to go.
        ::unlink(lock_path.c_str());
    }
    release();
}

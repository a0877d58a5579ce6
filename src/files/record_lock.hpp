// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <sys/types.h>

// An advisory lock (flock) on a lock file, taken without waiting and held while the object
// lives, so that two running programs never work on one record at once. The file names the
// process that holds it. The system drops the lock when that process ends, however it ends,
// so a lock is never left behind by a crash.
class RecordLock {
public:
    // Holds nothing.
    RecordLock() = default;
    // Tries to take the lock of path, creating the file but no folders.
    explicit RecordLock(const std::string& path);
    ~RecordLock();
    RecordLock(RecordLock&& other) noexcept;
    RecordLock& operator=(RecordLock&& other) noexcept;
    RecordLock(const RecordLock&) = delete;
    RecordLock& operator=(const RecordLock&) = delete;

    bool held() const { return fd >= 0; }
    // Another process holds the lock (as opposed to a folder where no lock can be made).
    bool held_elsewhere() const { return other_holder != 0; }
    // The process that holds the lock when this one could not take it, as its file says;
    // 0 when no one does or the file names none.
    pid_t holder() const { return other_holder > 0 ? other_holder : 0; }
    const std::string& path() const { return lock_path; }
    // Gives the lock up and removes its file.
    void release_and_remove();

private:
    void release();

    std::string lock_path;
    int fd = -1;
    // -1: held by a process the file does not name.
    pid_t other_holder = 0;
};

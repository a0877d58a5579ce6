// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/folder_lock.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// Opens the folder itself and waits in flock until the lock is free, retrying after signals;
// closing the descriptor in the destructor gives the lock up.
FolderLock::FolderLock(const std::string& folder) {
    fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        ::close(fd);
        fd = -1;
    }
}

FolderLock::~FolderLock() {
    if (fd >= 0) {
        ::close(fd);
    }
}

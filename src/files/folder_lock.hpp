// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// An advisory lock (flock) on a folder, held while the object lives. Programs that read,
// merge and rewrite files in one folder take turns through it. Where the folder cannot be
// opened or locked the object holds nothing: writing there will fail on its own.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd = -1;
};

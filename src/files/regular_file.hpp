// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>

// Why read_regular_file gave nothing.
enum class ReadRefusal {
    MISSING,    // nothing of that name
    UNREADABLE, // no permission, or a failure while reading
    NOT_A_FILE, // a folder, a named pipe, a device, a socket
    TOO_LARGE,  // more than the caller's limit
};

// The whole content of the file at path, when it is a regular file (directly or through a
// link) of at most max_bytes. Never blocks: a named pipe is opened without waiting for a
// writer and then refused, and a device such as /dev/zero is refused before it is read, so
// neither can hold up or fill the memory of the caller. Nothing, with the reason in
// *refusal when given, for everything else.
std::optional<std::string> read_regular_file(const std::string& path, std::size_t max_bytes,
                                             ReadRefusal* refusal = nullptr);

// At most the first max_bytes of the file at path, refused as read_regular_file refuses,
// except that a longer file is not refused but cut: for reading the first lines of a file.
std::optional<std::string> read_regular_file_start(const std::string& path, std::size_t max_bytes,
                                                   ReadRefusal* refusal = nullptr);

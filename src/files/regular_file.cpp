// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/regular_file.hpp"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    const int fd;
};

std::optional<std::string> refused(ReadRefusal reason, ReadRefusal* refusal) {
    if (refusal != nullptr) {
        *refusal = reason;
    }
    return std::nullopt;
}

enum class Overlong { REFUSE, CUT };

std::optional<std::string> read_regular(const std::string& path, std::size_t max_bytes,
                                        Overlong overlong, ReadRefusal* refusal) {
    // Something that is not a regular file is not even opened: opening a device can act on
    // it, and a named pipe's writer would see a reader come and go.
    struct stat before_opening {};
    if (::stat(path.c_str(), &before_opening) == 0 && !S_ISREG(before_opening.st_mode)) {
        return refused(ReadRefusal::NOT_A_FILE, refusal);
    }
    // O_NONBLOCK: should a named pipe take the file's place after the check, opening it
    // would otherwise wait for a writer for ever.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.fd < 0) {
        return refused(errno == ENOENT || errno == ENOTDIR ? ReadRefusal::MISSING
                                                           : ReadRefusal::UNREADABLE,
                       refusal);
    }
    struct stat status {};
    if (::fstat(file.fd, &status) != 0) {
        return refused(ReadRefusal::UNREADABLE, refusal);
    }
    if (!S_ISREG(status.st_mode)) {
        return refused(ReadRefusal::NOT_A_FILE, refusal);
    }
    if (status.st_size < 0) {
        return refused(ReadRefusal::UNREADABLE, refusal);
    }
    const bool cut = overlong == Overlong::CUT;
    if (!cut && static_cast<unsigned long long>(status.st_size) > max_bytes) {
        return refused(ReadRefusal::TOO_LARGE, refusal);
    }
    // The file may grow while it is read: one byte more than the limit tells.
    std::string text(std::min(static_cast<std::size_t>(status.st_size), max_bytes), '\0');
    std::size_t length = 0;
    for (;;) {
        if (length == text.size()) {
            if (cut && length >= max_bytes) {
                break;
            }
            if (text.size() > max_bytes) {
                return refused(ReadRefusal::TOO_LARGE, refusal);
            }
            const std::size_t most = cut ? max_bytes : max_bytes + 1;
            text.resize(std::min(most, std::max<std::size_t>(2 * text.size(), 4096)));
        }
        const ssize_t got = ::read(file.fd, text.data() + length, text.size() - length);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return refused(ReadRefusal::UNREADABLE, refusal);
        }
        if (got == 0) {
            break;
        }
        length += static_cast<std::size_t>(got);
    }
    text.resize(length);
    return text;
}

} // namespace

std::optional<std::string> read_regular_file(const std::string& path, std::size_t max_bytes,
                                             ReadRefusal* refusal) {
    return read_regular(path, max_bytes, Overlong::REFUSE, refusal);
}

std::optional<std::string> read_regular_file_start(const std::string& path, std::size_t max_bytes,
                                                   ReadRefusal* refusal) {
    return read_regular(path, max_bytes, Overlong::CUT, refusal);
}

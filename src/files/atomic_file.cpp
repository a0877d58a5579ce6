// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/atomic_file.hpp"

#include "files/file_calls.hpp"
#include "files/file_error.hpp"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

// ".<name>.tmp-" and the six characters that mkstemp fills in.
const std::string temporary_marker = ".tmp-";
constexpr std::size_t unique_part_length = 6;

std::system_error error_from_errno(const std::string& what) {
    return std::system_error(errno, std::generic_category(), what);
}

// A new temporary file beside a target, locked for as long as it is open; removed again
// unless kept (once it has been renamed to the target).
class TemporaryFile {
public:
    explicit TemporaryFile(const std::filesystem::path& target) {
        const std::string pattern = (target.parent_path() / ("." + target.filename().string() +
                                                             temporary_marker + "XXXXXX"))
                                        .string();
        // A stray-file sweep of another writer may remove the file between its creation and
        // the lock; such a file has no name any more and is made again.
        for (;;) {
            std::vector<char> buffer(pattern.begin(), pattern.end());
            buffer.push_back('\0');
            fd = ::mkostemp(buffer.data(), O_CLOEXEC);
            if (fd < 0) {
                throw error_from_errno("could not create a temporary file beside " +
                                       target.string());
            }
            name = buffer.data();
            struct stat status {};
            if (::flock(fd, LOCK_EX) != 0 || ::fstat(fd, &status) != 0) {
                const std::system_error error = error_from_errno("could not lock " + name);
                discard();
                throw error;
            }
            if (status.st_nlink > 0) {
                return;
            }
            ::close(fd);
        }
    }
    ~TemporaryFile() {
        if (!kept) {
            discard();
        } else {
            ::close(fd);
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int fd = -1;
    std::string name;
    bool kept = false;

private:
    // Closing releases the lock that marks the file as being written, so it comes after the
    // unlink: nobody may take a live temporary file for a stray one.
    void discard() {
        ::unlink(name.c_str());
        ::close(fd);
    }
};

// The permissions the new file gets: those of the regular file it replaces, or the usual
// ones of a new file (mkstemp makes it readable by its owner only). A link is not followed.
mode_t permissions_for(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
        return status.st_mode & 07777;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void write_all(int fd, std::string_view text, const std::string& path) {
    while (!text.empty()) {
        const ssize_t written = file_calls().write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw error_from_errno("could not write " + path);
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

// The rename itself only lasts once the folder's entry is on the disk too.
void sync_folder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        file_calls().fsync(fd);
        ::close(fd);
    }
}

// Temporary files are left behind only by a writer that was killed, and a crash ends the run:
// sweeping each folder on its first save in a run removes them all, while a folder of
// thousands of files is not listed again on every save.
void sweep_once(const std::string& folder) {
    static std::mutex guard;
    static std::set<std::string> swept;
    {
        const std::lock_guard<std::mutex> lock(guard);
        if (!swept.insert(folder).second) {
            return;
        }
    }
    remove_stray_temporary_files(folder);
}

} // namespace

void check_write_target(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) &&
        !S_ISLNK(status.st_mode)) {
        throw NotARegularFile(path);
    }
}

void write_file_atomically(const std::string& path, std::string_view text) {
    check_write_target(path);
    const std::filesystem::path target(path);
    sweep_once(target.parent_path().string());
    TemporaryFile temporary(target);
    if (::fchmod(temporary.fd, permissions_for(path)) != 0) {
        throw error_from_errno("could not set the permissions of " + temporary.name);
    }
    write_all(temporary.fd, text, path);
    if (file_calls().fsync(temporary.fd) != 0) {
        throw error_from_errno("could not write " + path);
    }
    if (file_calls().rename(temporary.name.c_str(), path.c_str()) != 0) {
        throw error_from_errno("could not replace " + path);
    }
    temporary.kept = true;
    sync_folder(target.parent_path());
}

bool is_temporary_file_name(const std::string& name) {
    if (name.size() < 1 + temporary_marker.size() + unique_part_length || name[0] != '.') {
        return false;
    }
    const std::size_t marker = name.size() - unique_part_length - temporary_marker.size();
    return name.compare(marker, temporary_marker.size(), temporary_marker) == 0;
}

void remove_stray_temporary_files(const std::string& folder) {
    std::error_code error;
    std::filesystem::directory_iterator it(folder.empty() ? "." : folder, error);
    const std::filesystem::directory_iterator end;
    for (; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!is_temporary_file_name(name)) {
            continue;
        }
        const int fd = ::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            ::unlink(it->path().c_str());
        }
        ::close(fd);
    }
}

#pragma once

#include <stdexcept>
#include <string>
#include <system_error>

// A file could not be written; carries the system's reason (a full disk, no permission, ...)
// beside the message, so that the user can be told in plain words.
class FileWriteError : public std::runtime_error {
public:
    FileWriteError(const std::string& message, std::error_code reason)
        : std::runtime_error(message), reason_(reason) {}
    std::error_code reason() const { return reason_; }

private:
    std::error_code reason_;
};

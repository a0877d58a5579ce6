// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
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

// A write refused because its path names something other than a regular file or a link: a
// folder, a named pipe, a device. Nothing is written there.
class NotARegularFile : public FileWriteError {
public:
    explicit NotARegularFile(const std::string& path)
        : FileWriteError("cannot write over " + path,
                         std::make_error_code(std::errc::file_exists)) {}
};

// The line of a file that a reader refused, for the message the user sees. 0 when the
// refusal concerns the file as a whole (a block that ends too early) or the text had no lines.
class ErrorLine {
public:
    int line() const { return line_.value_or(0); }
    // Whether the line was set, 0 included; the reader's caller fills in one that was not.
    bool line_known() const { return line_.has_value(); }
    void set_line(int line) { line_ = line; }

protected:
    ErrorLine() = default;
    ErrorLine(const ErrorLine&) = default;
    ErrorLine& operator=(const ErrorLine&) = default;
    ~ErrorLine() = default;

private:
    std::optional<int> line_;
};

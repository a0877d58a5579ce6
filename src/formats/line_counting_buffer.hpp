// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <streambuf>

// Passes the characters of another stream buffer through, one at a time, and keeps track of
// the line the reader is on, so that a refusal can name the line. Nothing is read ahead: the
// source stands where the reader stopped.
class LineCountingBuffer : public std::streambuf {
public:
    explicit LineCountingBuffer(std::streambuf* source) : source_(source) {}

    // The line (from 1) of the last character taken; 0 before the first.
    int line() const { return line_; }
    // Whether the reader looked for another line after the last line ending. (A stream marks
    // its own end, so a look past an unterminated last line does not reach the buffer.)
    bool ran_out() const { return ran_out_; }

protected:
    int_type underflow() override;
    int_type uflow() override;

private:
    std::streambuf* source_;
    int line_ = 0;
    bool at_line_start_ = true;
    bool ran_out_ = false;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/line_counting_buffer.hpp"

// Forwards characters from the source unbuffered, counting a line when its first character is
// taken: after "a\n" line_ is still 1, and it becomes 2 only with the next character.
LineCountingBuffer::int_type LineCountingBuffer::underflow() {
    const int_type next = source_->sgetc();
    if (traits_type::eq_int_type(next, traits_type::eof()) && at_line_start_) {
        ran_out_ = true;
    }
    return next;
}

LineCountingBuffer::int_type LineCountingBuffer::uflow() {
    const int_type next = source_->sbumpc();
    if (traits_type::eq_int_type(next, traits_type::eof())) {
        ran_out_ = ran_out_ || at_line_start_;
        return next;
    }
    if (at_line_start_) {
        ++line_;
    }
    at_line_start_ = traits_type::to_char_type(next) == '\n';
    return next;
}

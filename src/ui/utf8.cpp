// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/utf8.hpp"

namespace {

bool is_continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Length of the sequence announced by a lead byte; 1 for anything that is not a lead byte.
std::size_t sequence_length(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    return 1;
}

} // namespace

std::size_t next_character(const std::string& text, std::size_t offset) {
    if (offset >= text.size()) {
        return text.size();
    }
    const std::size_t length = sequence_length(static_cast<unsigned char>(text[offset]));
    std::size_t end = offset + 1;
    while (end < offset + length && end < text.size() &&
           is_continuation(static_cast<unsigned char>(text[end]))) {
        ++end;
    }
    // A truncated sequence counts as single bytes.
    return end == offset + length ? end : offset + 1;
}

std::size_t previous_character(const std::string& text, std::size_t offset) {
    if (offset == 0) {
        return 0;
    }
    if (offset > text.size()) {
        offset = text.size();
    }
    // Walk back over at most three continuation bytes to a lead byte, and accept it only if
    // its sequence ends exactly at offset.
    std::size_t start = offset - 1;
    while (start > 0 && offset - start < 4 &&
           is_continuation(static_cast<unsigned char>(text[start]))) {
        --start;
    }
    if (next_character(text, start) == offset) {
        return start;
    }
    return offset - 1;
}

std::size_t characters_forward(const std::string& text, std::size_t offset, std::size_t count) {
    for (std::size_t i = 0; i < count && offset < text.size(); ++i) {
        offset = next_character(text, offset);
    }
    return offset;
}

std::size_t characters_back(const std::string& text, std::size_t offset, std::size_t count) {
    for (std::size_t i = 0; i < count && offset > 0; ++i) {
        offset = previous_character(text, offset);
    }
    return offset;
}
